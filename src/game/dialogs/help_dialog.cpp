#include "game/dialogs/help_dialog.h"

#include "framework/components/component.h"
#include "framework/components/layer.h"
#include "framework/images/bitmap.h"
#include "game/board/game_board.h"
#include "game/common/globals.h"
#include "game/dialogs/check_box.h"
#include "game/common/game_values.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/common/pictures.h"
#include "game/persistence/options.h"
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
constexpr int kLastFrame = 3;

// The stored options, or the defaults where none can be read.
velmora::OptionsRecord storedOptions() {
    velmora::OptionsRecord options;
    if (!velmora::readOptions(options)) options.showHelp = 1;
    return options;
}

void drawWhole(int picture, QF_ddSurface* target, int x, int y) {
    QF_StaticBitmap* bitmap = velmora::gamePicture(picture);
    if (bitmap) bitmap->draw(target, x, y, 0, 0, bitmap->width(), bitmap->height(), 0);
}

}  // namespace

CHelpDialog* CHelpDialog::instance_ = nullptr;

CHelpDialog::CHelpDialog(int x, int y, int width, int height) : CDialogBox(x, y, width, height) {
    instance_ = this;
    // The box and OK share the bottom row, so that the keys' line fits
    // above them.
    CButton* ok = addButton(342, 370, pic::kOk, pic::kOkHover, &close);
    setBackControl(ok);
    setDefaultControl(ok);
    doNotShow_ = addCheckBox(28, 376, pic::kCheckBox, pic::kCheckBoxHover,
                             pic::kCheckBoxTickedHover, pic::kCheckBoxTicked, nullptr);
    labels_.push_back(makeLabel(28, 28, pic::kHelpTextLeft));
    labels_.push_back(makeLabel(274, 28, pic::kHelpTextRight));
    labels_.push_back(makeLabel(64, 381, pic::kDoNotShowCaption));
    labels_.push_back(makeLabel(60, 267, pic::kHelpHiddenPiece));
    modeTip_ = labels_.back().get();
    labels_.push_back(makeLabel(28, 318, pic::kHelpControls));
}

CHelpDialog::~CHelpDialog() {
    if (instance_ == this) instance_ = nullptr;
}

void CHelpDialog::onOpen(QF_LayerI* layer) {
    CDialogBox::onOpen(layer);
    doNotShow_->setTicked(storedOptions().showHelp == 0);
    // The Power game's own line takes the hidden food's place.
    const CGameBoard* board = velmora::globals().board;
    const std::int32_t mode =
        board && board->isGameRunning() ? board->mode() : velmora::newGameFlow().chosenMode;
    modeTip_->setObject(QF_ATTR_PICTURE,
                        velmora::gamePicture(mode == velmora::kPowerMode ? pic::kHelpPower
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
        if (frame_ == kLastFrame || frame_ == 0) step_ = -step_;
        frameTimer_ = 0.0f;
    }
    QF_ddSurface* surface = layer_ ? layer_->getSurface() : nullptr;
    if (!surface) return;
    drawWhole(kSwapFrames + frame_, surface, kSwapX, kSwapY);
    drawWhole(kLineFrames + frame_, surface, kLineX, kLineY);
}

void CHelpDialog::close() {
    if (!instance_) return;
    velmora::OptionsRecord options = storedOptions();
    options.showHelp = instance_->doNotShow_->isTicked() ? 0 : 1;
    velmora::writeOptions(options);
    velmora::openDialog(velmora::kNoDialog);
    CGameBoard* board = velmora::globals().board;
    // Opened for a pending new game: that game starts now.
    if (!board || !board->isGameRunning()) velmora::beginChosenGame();
}
