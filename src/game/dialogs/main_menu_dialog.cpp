/*
 * Builds the menu's five buttons and draws the title picture above them. On each opening the
 * board's state decides whether the first button resumes the running game or continues a saved
 * one; resume_ keeps that decision for first(), which acts on it when the button is pressed.
 * Opening also resets the new game flow, so a half-finished sequence of questions does not outlive
 * a return to the menu.
 */
#include "game/dialogs/main_menu_dialog.h"

#include <algorithm>

#include "framework/components/layer.h"
#include "framework/images/bitmap.h"
#include "game/common/game_context.h"
#include "game/common/pictures.h"
#include "game/board/game_board.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"
#include "game/persistence/mode_choice.h"

namespace pic = velmora::picture;

namespace {

void options() { velmora::openDialog(velmora::kOptionsSlot); }
void records() { velmora::openDialog(velmora::kRecordsSlot); }
void exitGame() { velmora::openDialog(velmora::kExitSlot); }

}  // namespace

CMainMenuDialog::CMainMenuDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height) {
    firstButton_ = addButton(
        75, 33, pic::kContinue, pic::kContinueHover, [this] { first(); }, pic::kContinueDisabled);
    // The stored mode is read at the press, not when the menu is built, so it is the one last
    // played.
    addButton(75, 73, pic::kNewGame, pic::kNewGameHover,
              [this] { velmora::beginNewGame(this->context(), velmora::readModeChoice()); });
    addButton(75, 113, pic::kOptions, pic::kOptionsHover, &options);
    addButton(75, 153, pic::kRecords, pic::kRecordsHover, &records);
    addButton(75, 193, pic::kExit, pic::kExitHover, &exitGame);
}

CMainMenuDialog::~CMainMenuDialog() = default;

void CMainMenuDialog::onOpen(QF_LayerI* layer) {
    CDialogBox::onOpen(layer);
    // Kept for afterDraw(), which gets no layer of its own to draw on.
    layer_ = layer;
    CGameBoard* game = context().board;
    if (game && game->isGameRunning()) {
        firstButton_->setImages(pic::kResume, pic::kResumeHover, -1);
        resume_ = true;
        firstButton_->setEnabled(true);
    } else {
        firstButton_->setImages(pic::kContinue, pic::kContinueHover, pic::kContinueDisabled);
        resume_ = false;
        // Set on every opening, since a saved game may have come or gone; without a board the
        // button is disabled.
        firstButton_->setEnabled(game && game->hasSavedGame());
    }
    // Back at the menu, a new game pending is given up.
    velmora::newGameFlow().drop();
    // Escape resumes a running game; with none there is no way back.
    setBackControl(resume_ ? firstButton_ : nullptr);
}

void CMainMenuDialog::afterDraw(float) {
    QF_ddSurface* surface = layer_ ? layer_->getSurface() : nullptr;
    QF_StaticBitmap* title = context().picture(pic::kTitle);
    if (!surface || !title) return;
    // Centred over the menu, between the screen's top and the menu's.
    const int x = this->x() + (width() - title->width()) / 2;
    // A menu at y 200 and a title 60 high give 70. At y 40 the result would be -10, so the title
    // is held at the top edge.
    const int y = std::max(0, (this->y() - title->height()) / 2);
    title->draw(surface, x, y, 0, 0, title->width(), title->height(), 0);
}

void CMainMenuDialog::first() {
    velmora::openDialog(velmora::kNoDialog);
    // A running game needs only the menu closed; loading the saved one here would replace it.
    if (resume_) return;
    if (CGameBoard* game = context().board) game->continueSavedGame();
    velmora::newGameFlow().continued();
}
