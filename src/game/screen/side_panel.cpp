/*
 * Builds the panel once, as a tiled board with its buttons, pictures and labels as children, and
 * afterwards only changes what differs. The constructor ties each button to an action that opens a
 * dialog or asks the board for a hint. refresh() and showMode() then feed in the score, the hint's
 * availability and the mode, and drawOn() paints the whole through the root component.
 */
#include "game/screen/side_panel.h"

#include <cstdio>
#include <cstring>

#include "framework/components/bboard.h"
#include "framework/components/factory.h"
#include "framework/core/qf_string.h"
#include "framework/images/animated_bitmap.h"
#include "framework/images/bitmap.h"
#include "framework/images/bitmap_font.h"
#include "game/common/game_context.h"
#include "game/common/input_hub.h"
#include "game/board/game_board.h"
#include "game/common/picture_numbers.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/screen/game_screen.h"
#include "game/common/game_values.h"

namespace pic = velmora::picture;

namespace {

constexpr int kBackground = pic::kFrameFill;
constexpr int kScorePanel = pic::kScorePanel;
// The mode's name, under the score.
constexpr int kModeLineX = 12, kModeLineY = 51;

// Position and picture numbers of one button; -1 for disabled means it has no such picture.
struct ButtonPlace {
    int x, y, normal, hover, disabled;
};

// In the order of CSidePanel::Button.
constexpr ButtonPlace kButtons[] = {
    {14, 362, pic::kRestart, pic::kRestartHover, -1},
    {14, 402, pic::kHelp, pic::kHelpHover, -1},
    {14, 442, pic::kMenu, pic::kMenuHover, -1},
    {36, 227, pic::kHint, pic::kHintHover, pic::kHintDisabled},
};

}  // namespace

// The score font, or the smaller board font for a score the score font
// would draw wider than its panel (the label would cut its first digits).
QF_BitmapFont* CSidePanel::scoreFont(const char* text) const {
    const velmora::GameContext& g = context_;
    // With one of the fonts absent there is nothing to choose between, so the large one is
    // returned, which may itself be null.
    if (!g.largeFont || !g.boardFont) return g.largeFont;
    const QF_String shown(text);
    // Four pixels are kept free: on a panel 150 wide, a score measuring 146 stays in the large
    // font and one of 147 takes the board font.
    const int room = g.pictureWidth(kScorePanel) - 4;
    return g.largeFont->measureText(&shown, shown.getLength() - 1) <= room ? g.largeFont
                                                                           : g.boardFont;
}

void CSidePanel::openFrom(Button which, int slot) {
    button(which).mouseLeave();
    context_.dialogs->openDialog(static_cast<velmora::DialogSlot>(slot));
}

void CSidePanel::hintPressed() {
    // The button can be pressed while play is paused, and there may be no board yet; in both cases
    // no hint is given.
    if (context_.input.playPaused()) return;
    if (CGameBoard* board = context_.board) board->giveHint();
}

CSidePanel::CSidePanel(velmora::GameContext& context, QF_Screen* owner) : context_(context) {
    velmora::GameContext& g = context;
    // Indexed together with kButtons, so both must keep the order of the Button enumeration. The
    // lambdas hold `this`, which is why the panel must not move.
    const CControlAction actions[] = {
        [this] { openFrom(Restart, velmora::kRestartSlot); },
        [this] { openFrom(Help, velmora::kHelpSlot); },
        [this] { openFrom(MainMenu, velmora::kMainMenuSlot); },
        [this] { hintPressed(); },
    };
    panel_.reset(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, 0, QF_ATTR_Y, 0,
                                    QF_ATTR_WIDTH, 170, QF_ATTR_HEIGHT, 480, QF_ATTR_TILE, 1,
                                    QF_ATTR_PICTURE, g.picture(kBackground), 0));
    // A second view of the component panel_ owns, not an owner itself; drawOn() uses it.
    panelImpl_ = implOf<QF_BBoardI>(panel_.get());
    // Hint has to stay the last enumerator: it sets the number of buttons made, and button()
    // indexes buttons_ by the enumerator's value.
    for (int i = 0; i < Hint + 1; ++i) {
        const ButtonPlace& b = kButtons[i];
        buttons_.push_back(std::make_unique<CButton>(context, b.x, b.y, b.normal, b.hover,
                                                     panel_.get(), owner, actions[i], b.disabled));
    }
    extras_.emplace_back(QF_CreateComponent(QF_KIND_LABEL, panel_.get(), QF_ATTR_REL_X, 12,
                                            QF_ATTR_REL_Y, 6, QF_ATTR_PICTURE,
                                            g.picture(kScorePanel), 0));
    scoreLabel_.reset(QF_CreateComponent(
        QF_KIND_LABEL, panel_.get(), QF_ATTR_REL_X, 12, QF_ATTR_REL_Y, 6, QF_ATTR_WIDTH,
        g.pictureWidth(kScorePanel), QF_ATTR_HEIGHT, g.pictureHeight(kScorePanel), QF_ATTR_TEXT,
        static_cast<const char*>(scoreText_), QF_ATTR_FONT, g.largeFont, 0));
    // Must remain the last entry added to extras_, because animationView() returns the back of
    // that list.
    extras_.emplace_back(QF_CreateComponent(QF_KIND_LABEL, panel_.get(), QF_ATTR_REL_X, 24,
                                            QF_ATTR_REL_Y, 50, QF_ATTR_PICTURE, g.animation, 0));
    // Over the animation's frame, in the room above the figure's head.
    modeLine_.reset(QF_CreateComponent(QF_KIND_LABEL, panel_.get(), QF_ATTR_REL_X, kModeLineX,
                                       QF_ATTR_REL_Y, kModeLineY, 0));
}

CSidePanel::~CSidePanel() {
    buttons_.clear();
    extras_.clear();
    panel_.reset();
    scoreLabel_.reset();
    modeLine_.reset();
}

void CSidePanel::refresh(int score, bool hintAvailable) {
    // Sized like scoreText_, so the whole buffer can be copied across below.
    char text[sizeof scoreText_];
    std::snprintf(text, sizeof text, "%d", score);
    // The font depends only on the text, so it is measured again only when the digits change. A
    // first score of 0 matches the initial "0" and keeps the font given at construction.
    if (std::strcmp(text, scoreText_) != 0) {
        std::memcpy(scoreText_, text, sizeof text);
        if (scoreLabel_) scoreLabel_->setFont(QF_ATTR_FONT, scoreFont(scoreText_));
    }
    if (scoreLabel_) scoreLabel_->setText(QF_ATTR_TEXT, scoreText_);
    buttons_[Hint]->setEnabled(hintAvailable);
}

void CSidePanel::showMode(int mode) {
    // modeShown_ starts at -1, so asking for -1 first changes nothing; the label was made without
    // a picture and already names no mode.
    if (mode == modeShown_ || !modeLine_) return;
    modeShown_ = mode;
    // The range is checked before the picture number is worked out; a mode outside it clears the
    // picture, so the previous mode's name does not linger.
    const bool known = mode >= 0 && mode < pic::kModeCount;
    modeLine_->setObject(QF_ATTR_PICTURE,
                         known ? context_.picture(pic::panelModeLine(mode)) : nullptr);
}

void CSidePanel::drawOn(QF_LayerI* layer) {
    if (panelImpl_) panelImpl_->drawOn(layer);
}
