/*
 * Builds both end-of-game boxes on one base class, differing in the message picture handed up to
 * it, and gives them a shared OK action that closes the box and sets the board's fall going.
 */
#include "game/dialogs/game_end_dialogs.h"

#include "framework/components/component.h"
#include "game/common/globals.h"
#include "game/board/game_board.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

// The box closes before the fall starts; without a board the press just closes it.
void ok() {
    velmora::openDialog(velmora::kNoDialog);
    if (CGameBoard* board = velmora::globals().board) board->startGameOverFall();
}

}  // namespace

CGameEndDialog::CGameEndDialog(int x, int y, int width, int height, int message)
    : CDialogBox(x, y, width, height), message_(makeLabel(65, 40, message)) {
    // As the back control, OK also answers Escape, so leaving by key starts the fall too.
    setBackControl(addButton(74, 90, pic::kOk, pic::kOkHover, &ok));
}

CGameEndDialog::~CGameEndDialog() = default;

CNoMovesDialog::CNoMovesDialog(int x, int y, int width, int height)
    : CGameEndDialog(x, y, width, height, pic::kNoMovesMessage) {}

CTimeOverDialog::CTimeOverDialog(int x, int y, int width, int height)
    : CGameEndDialog(x, y, width, height, pic::kTimeOverMessage) {}
