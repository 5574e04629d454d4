// The game's framed window opens where the last run left it.
#pragma once

#include "framework/platform/platform.h"

namespace velmora {

// Gives the hidden window the stored size and place, if any are stored.
void restoreWindowPlace(qf::platform::WindowId window);
// Stores the framed window's size and place when they changed.
void keepWindowPlace(qf::platform::WindowId window);

}  // namespace velmora
