// The game's framed window opens where the last run left it.
#pragma once

#include "framework/platform/platform.h"
#include "game/persistence/window_place.h"

namespace velmora {

class CWindowKeeping {
public:
    // Reads and writes the place in `store`, which must outlive it.
    explicit CWindowKeeping(const CSettingsStore& store) : store_(store) {}
    CWindowKeeping(const CWindowKeeping&) = delete;
    CWindowKeeping& operator=(const CWindowKeeping&) = delete;

    // Gives the hidden window the stored size and place, if any are stored.
    void restore(qf::platform::WindowId window);
    // Stores the framed window's size and place when they changed.
    void keep(qf::platform::WindowId window);

private:
    // What the store held at the start, so that an unchanged place is not
    // written again.
    WindowPlaceRecord stored_;
    bool haveStored_ = false;
    const CSettingsStore& store_;
};

}  // namespace velmora
