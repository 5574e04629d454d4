/*
 * Passes the board's requests on to the game's dialogs and sound, and chooses between keyboard
 * cursor and pointer as the position it reports.
 */
#include "game/screen/game_hooks.h"

#include "game/sound/game_sound.h"
#include "game/dialogs/dialog_switch.h"
#include "game/common/game_context.h"
#include "game/screen/board_keys.h"

bool CGameHooks::isDialogOpen() const { return game_.dialogs->isDialogOpen(); }

bool CGameHooks::cursorPosition(int* x, int* y) const {
    if (!game_.input.keysOwnInput()) return CBoardView::cursorPosition(x, y);
    // The cell's centre stands in for a pointer resting there.
    const CKeyboardCursor& cursor = keys_.cursor();
    *x = cursor.centreX();
    *y = cursor.centreY();
    return true;
}

void CGameHooks::openDialog(velmora::DialogSlot slot) { game_.dialogs->openDialog(slot); }

void CGameHooks::playSound(velmora::SoundSlot slot) {
    // Without a sound object the effect is skipped.
    if (game_.sound) game_.sound->play(slot);
}
