/*
 * Asks whether the game in progress may be given up and carries out the answer. Yes drops the
 * saved game, then goes on with the menu's new game or restarts the board, depending on whether
 * another dialog came before this one. No returns to that earlier dialog.
 */
#include "game/dialogs/restart_dialog.h"

#include "framework/components/component.h"
#include "game/common/game_context.h"
#include "game/board/game_board.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

void yes(velmora::GameContext& g) {
    if (g.board) g.board->clearSavedGame();
    if (g.dialogs->previousDialogSlot() != velmora::kNoDialog) {
        // Opened by the menu: its new game goes on.
        velmora::beginChosenGame(g);
        return;
    }
    // The dialog closes before the restart, so the board starts its new game with no question over
    // it.
    g.dialogs->openDialog(velmora::kNoDialog);
    if (g.board) g.board->restartGame();
}

void no(velmora::GameContext& g) { g.dialogs->returnToPreviousDialog(); }

}  // namespace

CRestartDialog::CRestartDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height),
      question_(makeLabel(40, 40, pic::kRestartQuestion)) {
    addButton(60, 130, pic::kYes, pic::kYesHover, [this] { yes(this->context()); });
    // A question opens on No, so that a stray Enter changes nothing.
    CButton* answerNo =
        addButton(200, 130, pic::kNo, pic::kNoHover, [this] { no(this->context()); });
    // Back answers No as well, so leaving the question keeps the game.
    setBackControl(answerNo);
    setDefaultControl(answerNo);
}

CRestartDialog::~CRestartDialog() = default;
