#include "game/app/window_keeping.h"

#include "game/persistence/window_place.h"

namespace velmora {

namespace {

// What the store held at the start, so that an unchanged place is not
// written again.
WindowPlaceRecord g_stored;
bool g_haveStored = false;

}  // namespace

void restoreWindowPlace(qf::platform::WindowId window) {
    qf::platform::Platform* platform = qf::platform::current();
    qf::platform::WindowPlace now;
    // Where windows have no place (the headless backend) the store is not read.
    if (!platform || !window || !platform->windowPlace(window, &now)) return;
    g_haveStored = readWindowPlace(g_stored);
    if (!g_haveStored) return;
    platform->setWindowPlace(window, {g_stored.x, g_stored.y, g_stored.width, g_stored.height});
}

void keepWindowPlace(qf::platform::WindowId window) {
    qf::platform::Platform* platform = qf::platform::current();
    qf::platform::WindowPlace place;
    if (!platform || !window || !platform->windowPlace(window, &place)) return;
    const WindowPlaceRecord now{place.x, place.y, place.width, place.height};
    if (g_haveStored && now == g_stored) return;
    if (writeWindowPlace(now)) {
        g_stored = now;
        g_haveStored = true;
    }
}

}  // namespace velmora
