/*
 * Carries the window's place from run to run: restore() applies the stored record, and keep()
 * writes the live place when it differs. Both share stored_, so restore() must come first for an
 * unchanged place to be recognised.
 */
#include "game/app/window_keeping.h"

namespace velmora {

void CWindowKeeping::restore(qf::platform::WindowId window) {
    qf::platform::Platform* platform = qf::platform::current();
    qf::platform::WindowPlace now;
    // Where windows have no place (the headless backend) the store is not read.
    if (!platform || !window || !platform->windowPlace(window, &now)) return;
    haveStored_ = readWindowPlace(stored_, store_);
    if (!haveStored_) return;
    platform->setWindowPlace(window, {stored_.x, stored_.y, stored_.width, stored_.height});
}

void CWindowKeeping::keep(qf::platform::WindowId window) {
    qf::platform::Platform* platform = qf::platform::current();
    qf::platform::WindowPlace place;
    if (!platform || !window || !platform->windowPlace(window, &place)) return;
    const WindowPlaceRecord now{place.x, place.y, place.width, place.height};
    if (haveStored_ && now == stored_) return;
    // Remembered only after a successful write, so a failed one is tried again at the next call.
    if (writeWindowPlace(now, store_)) {
        stored_ = now;
        haveStored_ = true;
    }
}

}  // namespace velmora
