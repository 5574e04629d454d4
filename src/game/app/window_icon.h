// The window's icon, read from the game's data.
#pragma once

#include "framework/core/application.h"

namespace velmora {

// Sets "res/icon.bmp" (32 bits with alpha) as the icon of `window`; a
// missing or unreadable file leaves the desktop's default icon.
void setGameIcon(QF_HWND window);

}  // namespace velmora
