// The program's global objects, created by the entry point and reached
// directly by the other game parts.
#pragma once

#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"

class CGameScreen;

namespace velmora {

struct Globals {
    QF_Application* application = nullptr;
    _QF_ApplicationI* applicationImpl = nullptr;
    QF_DisplayDevice* displayDevice = nullptr;
    QF_Window* window = nullptr;
    QF_HWND windowHandle = 0;
    CGameScreen* gameScreen = nullptr;
};

Globals& globals();

}  // namespace velmora
