/*
 * Pauses a running game behind a dialog and lets it go on again. pause() opens the dialog and then
 * sets the paused flag in the input hub; resume() clears the flag and closes the dialog. The
 * button, Escape and P all end in resume(), so the two stay in step.
 */
#include "game/dialogs/pause_dialog.h"

#include "framework/components/component.h"
#include "framework/platform/platform.h"
#include "game/board/game_board.h"
#include "game/common/game_context.h"
#include "game/common/input_hub.h"
#include "game/common/picture_numbers.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"

namespace pic = velmora::picture;

CPauseDialog::CPauseDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height),
      title_(makeLabel(20, 18, pic::kPausedTitle)),
      line_(makeLabel(20, 64, pic::kPausedLine)) {
    CButton* back = addButton((width - 150) / 2, height - 56, pic::kResume, pic::kResumeHover,
                              [this] { resume(); });
    setBackControl(back);
    setFocus(back);
}

CPauseDialog::~CPauseDialog() = default;

bool CPauseDialog::pause(velmora::GameContext& game) {
    const CGameBoard* board = game.board;
    // An open dialog refuses the pause, as opening this one would take its place.
    if (!board || !board->isGameRunning() || game.dialogs->isDialogOpen()) return false;
    game.dialogs->openDialog(velmora::kPauseSlot);
    // The flag is set only once the slot is really open; otherwise play would be paused with no
    // dialog to resume it.
    if (game.dialogs->openDialogSlot() != velmora::kPauseSlot) return false;
    game.input.setPlayPaused(true);
    return true;
}

void CPauseDialog::resume() {
    context().input.setPlayPaused(false);
    // Closes only the pause dialog, leaving another that has taken its place.
    if (context().dialogs->openDialogSlot() == velmora::kPauseSlot)
        context().dialogs->openDialog(velmora::kNoDialog);
}

void CPauseDialog::keyDown(std::uint32_t key, bool shift) {
    if (key == 'P') {
        resume();
        return;
    }
    CDialogBox::keyDown(key, shift);
}
