// Dialog switching: the one place where the open dialog, the current and
// previous slot (globals.h) and the application's input screen change.
#pragma once

class QF_LayerI;

namespace velmora {

// Slot 0 to 14 opens that dialog, -1 closes the open one; the slot already
// open, and a slot outside the table or without a dialog, change nothing.
// After every switch the music follows.
void openDialog(int slot);

// The play screen's post-render step: the open dialog over the game, which
// is darkened first while the window is active.
void drawOpenDialog(QF_LayerI* layer, float elapsedMs, bool active);

}  // namespace velmora
