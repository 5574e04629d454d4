/*
 * Asks whether to quit, with a question label and two buttons whose actions work through the game
 * context. Yes ends the application, and No hands control back to the dialog switch, which reopens
 * the previous slot or returns to play.
 */
#include "game/dialogs/exit_dialog.h"

#include "framework/components/component.h"
#include "game/common/game_context.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/board/game_board.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

void yes(velmora::GameContext& g) {
    // Saving comes before quit(); with no board or no running game there is nothing to save.
    if (g.board && g.board->isGameRunning()) g.board->saveGame();
    if (g.application) g.application->quit();
}

void no(velmora::GameContext& g) { g.dialogs->returnToPreviousDialog(); }

}  // namespace

CExitDialog::CExitDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height), question_(makeLabel(40, 40, pic::kExitQuestion)) {
    addButton(60, 100, pic::kYes, pic::kYesHover, [this] { yes(this->context()); });
    // A question opens on No, so that a stray Enter changes nothing.
    CButton* answerNo =
        addButton(200, 100, pic::kNo, pic::kNoHover, [this] { no(this->context()); });
    setBackControl(answerNo);
    setDefaultControl(answerNo);
}

CExitDialog::~CExitDialog() = default;
