// Dialog switching: the one place where the open dialog, the current and
// previous slot (globals.h) and the application's input screen change.
#pragma once

#include "game/board/game_values.h"

class QF_LayerI;

namespace velmora {

// A slot opens its dialog, kNoDialog closes the open one; the slot already
// open, and a slot outside the table or without a dialog, change nothing.
// After every switch the music follows.
void openDialog(DialogSlot slot);

// The play screen's post-render step: the open dialog over the game, which
// is darkened first while the window is active.
void drawOpenDialog(QF_LayerI* layer, float elapsedMs, bool active);

}  // namespace velmora
