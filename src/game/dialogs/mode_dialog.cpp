#include "game/dialogs/mode_dialog.h"

#include "game/common/game_context.h"

#include "framework/components/component.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/persistence/mode_choice.h"

namespace {

namespace pic = velmora::picture;

// One row per mode: its button on the left, its line beside it.
constexpr int kButtonX = 30, kLineX = 172;
// The rows for modes 0, 1 and 2 lie at y 62, 112 and 162.
constexpr int kFirstRowY = 62, kRowStep = 50;

// The first three rows and the buttons keep their places above the
// dialog's bottom; the Power game's row sits over them in a dialog tall
// enough (kPowerRoom more than the three rows need).
constexpr int kThreeRowsHeight = 290, kPowerRoom = 50;

}  // namespace

CModeDialog::CModeDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height) {
    labels_.push_back(makeLabel(70, 18, pic::kModeTitle));
    const int top = height - kThreeRowsHeight;
    for (int mode = 0; mode < pic::kModeCount; ++mode) {
        const int first = pic::modeButton(mode);
        const int rowY = velmora::modeOfNumber(mode) == velmora::GameMode::Power
                             ? top + kFirstRowY - kPowerRoom
                             : top + kFirstRowY + kRowStep * mode;
        modeButtons_.push_back(addButton(
            kButtonX, rowY, first, first + 1, [this, mode] { choose(mode); }, first + 2));
        labels_.push_back(makeLabel(kLineX, rowY, pic::modeLine(mode)));
    }
    play_ = addButton(60, top + 228, pic::kModePlay, pic::kModePlayHover, [this] { play(); });
    setDefaultControl(play_);
    setBackControl(addButton(230, top + 228, pic::kCancel, pic::kCancelHover, [this] {
        this->context().dialogs->openDialog(velmora::kMainMenuSlot);
    }));
}

CModeDialog::~CModeDialog() = default;

void CModeDialog::onOpen(QF_LayerI* layer) {
    CDialogBox::onOpen(layer);
    const std::int32_t mode = velmora::modeNumber(context().newGame->chosenMode);
    choose(velmora::isGameMode(mode) ? mode : velmora::modeNumber(velmora::kDefaultModeChoice));
    setFocus(play_);
}

void CModeDialog::choose(std::int32_t mode) {
    if (!velmora::isGameMode(mode)) return;
    chosen_ = mode;
    // The chosen mode's button shows its chosen look and takes no click.
    for (int m = 0; m < pic::kModeCount; ++m) modeButtons_[m]->setEnabled(m != mode);
    setFocus(play_);
}

void CModeDialog::play() { velmora::playChosenMode(context(), velmora::modeOfNumber(chosen_)); }
