/*
 * Builds the two end-of-game messages on one shared base, which differ only in the picture passed
 * as the message. The single OK button closes the dialog and then has the board start its
 * game-over fall.
 */
#include "game/dialogs/game_end_dialogs.h"

#include "framework/components/component.h"
#include "game/common/game_context.h"
#include "game/board/game_board.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

void ok(velmora::GameContext& g) {
    // The dialog is closed first, so the fall starts with no dialog open. Without a board, closing
    // is all that happens.
    g.dialogs->openDialog(velmora::kNoDialog);
    if (CGameBoard* board = g.board) board->startGameOverFall();
}

}  // namespace

CGameEndDialog::CGameEndDialog(velmora::GameContext& context, int x, int y, int width, int height,
                               int message)
    : CDialogBox(context, x, y, width, height), message_(makeLabel(65, 40, message)) {
    // The constructor's parameter hides the context() method, hence this->.
    setBackControl(addButton(74, 90, pic::kOk, pic::kOkHover, [this] { ok(this->context()); }));
}

CGameEndDialog::~CGameEndDialog() = default;

CNoMovesDialog::CNoMovesDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CGameEndDialog(context, x, y, width, height, pic::kNoMovesMessage) {}

CTimeOverDialog::CTimeOverDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CGameEndDialog(context, x, y, width, height, pic::kTimeOverMessage) {}
