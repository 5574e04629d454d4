/*
 * Shows the help texts with two small animations and a box that turns the help off. onOpen() sets
 * the box from the options, picks the tip for the game mode and rewinds the animation; afterDraw()
 * then steps and draws both animations from one shared frame counter. close() stores the box's
 * state, closes the dialog and starts the chosen game if none is running.
 */
#include "game/dialogs/help_dialog.h"

#include "framework/components/component.h"
#include "framework/components/layer.h"
#include "framework/images/bitmap.h"
#include "game/board/game_board.h"
#include "game/common/game_context.h"
#include "game/dialogs/check_box.h"
#include "game/common/game_values.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/common/pictures.h"
#include "game/persistence/options_service.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

// The swapping pair and the line of three, four frames each, placed in
// the room the two text pictures leave for them.
constexpr int kSwapFrames = pic::kFirstHelpSwap;
constexpr int kLineFrames = pic::kFirstHelpLine;
constexpr int kSwapX = 185, kSwapY = 165;
constexpr int kLineX = 441, kLineY = 120;
constexpr float kFrameTime = 120.0f;
// Frames count from 0 to 3 and are added to a first picture number, so each animation's four
// pictures must be numbered in a row.
constexpr int kLastFrame = 3;

void drawWhole(QF_StaticBitmap* bitmap, QF_ddSurface* target, int x, int y) {
    if (bitmap) bitmap->draw(target, x, y, 0, 0, bitmap->width(), bitmap->height(), 0);
}

}  // namespace

CHelpDialog::CHelpDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height) {
    // The box and OK share the bottom row, so that the keys' line fits
    // above them.
    CButton* ok = addButton(342, 370, pic::kOk, pic::kOkHover, [this] { close(); });
    setBackControl(ok);
    setDefaultControl(ok);
    // No callback is given: ticking the box stores nothing by itself, close() reads it.
    doNotShow_ = addCheckBox(28, 376, pic::kCheckBox, pic::kCheckBoxHover,
                             pic::kCheckBoxTickedHover, pic::kCheckBoxTicked, nullptr);
    labels_.push_back(makeLabel(28, 28, pic::kHelpTextLeft));
    labels_.push_back(makeLabel(274, 28, pic::kHelpTextRight));
    labels_.push_back(makeLabel(64, 381, pic::kDoNotShowCaption));
    labels_.push_back(makeLabel(60, 267, pic::kHelpHiddenPiece));
    // The label stays owned by labels_; this pointer lets onOpen() change its picture, and adding
    // more labels does not move the component itself.
    modeTip_ = labels_.back().get();
    labels_.push_back(makeLabel(28, 318, pic::kHelpControls));
}

CHelpDialog::~CHelpDialog() = default;

void CHelpDialog::onOpen(QF_LayerI* layer) {
    CDialogBox::onOpen(layer);
    // The box is the inverse of the option: showHelp 0 means ticked.
    doNotShow_->setTicked(context().options->options().showHelp == 0);
    // The Power game's own line takes the hidden food's place.
    const CGameBoard* board = context().board;
    // A running game decides the mode; otherwise it is the one chosen for the game about to start.
    const velmora::GameMode mode =
        board && board->isGameRunning() ? board->mode() : velmora::newGameFlow().chosenMode;
    modeTip_->setObject(QF_ATTR_PICTURE, context().picture(mode == velmora::GameMode::Power
                                                               ? pic::kHelpPower
                                                               : pic::kHelpHiddenPiece));
    layer_ = layer;
    frame_ = 0;
    step_ = 1;
    frameTimer_ = 0.0f;
}

void CHelpDialog::afterDraw(float elapsedMs) {
    frameTimer_ += elapsedMs;
    if (frameTimer_ > kFrameTime) {
        frame_ += step_;
        // Turning round at both ends plays 0, 1, 2, 3, 2, 1, 0 without showing an end frame twice,
        // and keeps the picture numbers in range. A long delay still advances just one frame, as
        // the timer restarts from zero.
        if (frame_ == kLastFrame || frame_ == 0) step_ = -step_;
        frameTimer_ = 0.0f;
    }
    QF_ddSurface* surface = layer_ ? layer_->getSurface() : nullptr;
    if (!surface) return;
    drawWhole(context().picture(kSwapFrames + frame_), surface, kSwapX, kSwapY);
    drawWhole(context().picture(kLineFrames + frame_), surface, kLineX, kLineY);
}

void CHelpDialog::close() {
    // Working on a copy of the whole record keeps the other options as they were when it is
    // stored.
    velmora::OptionsRecord options = context().options->options();
    options.showHelp = doNotShow_->isTicked() ? 0 : 1;
    context().options->store(options);
    velmora::openDialog(velmora::kNoDialog);
    CGameBoard* board = context().board;
    // Opened for a pending new game: that game starts now.
    if (!board || !board->isGameRunning()) velmora::beginChosenGame(context());
}
