// Where a key or a gamepad button goes: to the open dialog's focus, or to
// the board (cursor, pick, hint, main menu, pause). The play screen and the
// dialogs hand their key messages and pointer positions on through the
// routes installed here; the application hands the pad messages.
#pragma once

#include "framework/platform/platform.h"

namespace velmora {

// Installs the routes and the application's pad handler, with nothing
// held, nothing paused and the pointer owning the input.
void installInputRouter();
void routePad(const qf::platform::Message& message);
// Every frame: the repeat of a held direction, and the end of a pause
// that Start made with the menu once play resumes.
void updateInput(float elapsedMs);
// Forgets held keys and buttons (the window lost focus).
void resetInput();
// True while a held direction repeats.
bool repeatHeld();

}  // namespace velmora
