/*
 * Paints the board's pictures, labels and effects into one layer, each call over what earlier
 * calls left there, so the order of calls decides what ends up on top. The surface and the bitmap
 * are fetched anew for every picture, and a missing one means that picture is skipped. Flashes,
 * specks and rising points are handed in as events, kept in three members, and given time and
 * drawn in updateParticles alone.
 */
#include "game/screen/board_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "framework/components/factory.h"
#include "framework/components/label.h"
#include "framework/components/layer.h"
#include "framework/core/qf_string.h"
#include "framework/core/window.h"
#include "framework/images/animated_bitmap.h"
#include "framework/images/bitmap_font.h"
#include "framework/images/bitmap_table.h"
#include "framework/platform/platform.h"
#include "game/board/game_board.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

constexpr int kBackground = pic::kBoardBackground;
constexpr int kLevelPanel = pic::kLevelPanel;
constexpr int kTimeBar = pic::kTimeBar;

QF_Component* panelLabel(int y, QF_BitmapFont* font) {
    // The trailing 0 ends the attribute list. The label at y 290 is the level's and starts at "1";
    // the other, for the moves, starts at "0".
    return QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_X, 38, QF_ATTR_Y, y, QF_ATTR_WIDTH,
                              100, QF_ATTR_HEIGHT, 28, QF_ATTR_TEXT, y == 290 ? "1" : "0",
                              QF_ATTR_FONT, font, QF_ATTR_HALIGN, QF_ALIGN_RIGHT, 0);
}

// Float positions far off the screen (a banner that flew away keeps
// falling) would not survive the conversion to int; nothing shows there.
bool onDrawableRange(float x, float y) {
    constexpr float kFar = 100000.0f;
    // A NaN fails these comparisons too, so it is never converted to int.
    return x > -kFar && x < kFar && y > -kFar && y < kFar;
}

}  // namespace

CBoardView::CBoardView(QF_LayerI* layer, QF_BitmapTable* pictures, QF_BitmapFont* levelFont)
    : layer_(layer),
      pictures_(pictures),
      font_(levelFont),
      level_(panelLabel(290, levelFont)),
      moves_(panelLabel(318, levelFont)) {}

// Defined here because the header only forward-declares QF_Component, and unique_ptr needs the
// full type to delete the labels.
CBoardView::~CBoardView() = default;

QF_ddSurface* CBoardView::surface() const { return layer_ ? layer_->getSurface() : nullptr; }

bool CBoardView::cursorPosition(int* x, int* y) const {
    const qf::platform::Platform* platform = qf::platform::current();
    _QF_WindowI* window = layer_ ? layer_->getWindow() : nullptr;
    // Without a platform, layer or window this is false and x and y keep their values.
    return platform && window && platform->cursorPos(window->getHwnd(), x, y);
}

int CBoardView::pictureWidth(int picture) const {
    QF_StaticBitmap* bitmap = pictures_ ? pictures_->getBitmap(picture) : nullptr;
    return bitmap ? bitmap->width() : 0;
}

int CBoardView::pictureHeight(int picture) const {
    QF_StaticBitmap* bitmap = pictures_ ? pictures_->getBitmap(picture) : nullptr;
    return bitmap ? bitmap->height() : 0;
}

void CBoardView::draw(int picture, float x, float y) {
    QF_ddSurface* target = surface();
    QF_StaticBitmap* bitmap = pictures_ ? pictures_->getBitmap(picture) : nullptr;
    if (!target || !bitmap || !onDrawableRange(x, y)) return;
    bitmap->draw(target, static_cast<int>(x), static_cast<int>(y), 0, 0, bitmap->width(),
                 bitmap->height(), 0);
}

void CBoardView::drawInCells(int picture, float x, float y) {
    // Right and bottom are the left and top plus eight cells, the same constants the board is laid
    // out by.
    static constexpr RECT kCells{CGameBoard::kLeft, CGameBoard::kTop,
                                 CGameBoard::kLeft + CGameBoard::kColumns * CGameBoard::kCell,
                                 CGameBoard::kTop + CGameBoard::kRows * CGameBoard::kCell};
    QF_ddSurface* target = surface();
    QF_StaticBitmap* bitmap = pictures_ ? pictures_->getBitmap(picture) : nullptr;
    if (!target || !bitmap || !onDrawableRange(x, y)) return;
    bitmap->drawClipped(target, static_cast<int>(x), static_cast<int>(y), kCells, 0);
}

// Flashes are drawn first, so specks and then points land on top of them. Age comes before
// drawing, so a flash is shown as it stands after this frame's time.
void CBoardView::updateParticles(float t) {
    flashes_.age(t);
    for (const CPowerFlashes::Flash& f : flashes_.flashes()) draw(f.picture, f.x, f.y);
    particles_.update(t, surface());
    popups_.update(t, surface(), pointsFont_ ? pointsFont_ : font_, font_,
                   pictures_ ? pictures_->getBitmap(pic::kCascadeWord) : nullptr, !reducedMotion_);
}

void CBoardView::placeEmitter(const EmitterParams& params) {
    // Under reduced motion the emitter is dropped, not kept for later; those placed before the
    // switch run on.
    if (!reducedMotion_) particles_.placeEmitter(params);
}

void CBoardView::lineEaten(int points, float x, float y, int cascade) {
    popups_.add(points, x, y, cascade);
}

void CBoardView::specialSetOff(int special, int bonus, float x, float y) {
    flashes_.add(special, x, y);
    // The bonus starts half a cell above the flash's position, and goes in with a cascade of 0.
    popups_.add(bonus, x, y - CGameBoard::kCell / 2.0f, 0);
}

void CBoardView::setEatingFrame(int frame) {
    if (eating_) eating_->setFrame(frame);
}

void CBoardView::setLevelText(const char* text) { level_->setText(QF_ATTR_TEXT, text); }

void CBoardView::setMovesText(const char* text) { moves_->setText(QF_ATTR_TEXT, text); }

// The level panel is painted before its two labels, which would otherwise be hidden by it. The
// time bar comes last because its early return ends the method: whatever must show without a goal
// or a bar picture has to stand above it.
void CBoardView::drawBoard(const CGameBoard& board) {
    draw(kBackground, 170.0f, 0.0f);
    draw(kLevelPanel, 36.0f, 290.0f);
    if (layer_) {
        implOf<QF_LabelI>(level_.get())->drawOn(layer_);
        implOf<QF_LabelI>(moves_.get())->drawOn(layer_);
    }

    if (board.finished()) drawSummary(board);

    QF_ddSurface* target = surface();
    QF_StaticBitmap* bar = pictures_ ? pictures_->getBitmap(kTimeBar) : nullptr;
    // A goal of 0 or less is turned away here, before it becomes the divisor.
    if (!target || !bar || board.goal() <= 0) return;
    // In 64 bits: a score edited far up must not wrap the product round.
    const std::int64_t w = std::int64_t{bar->width()} * board.timeBar() / board.goal();
    if (w <= 0) return;
    // The bar is cut to its share of the goal: at 200 pixels wide, 30 of 120 shows 50. A value
    // past the goal, such as 150 of 120, gives 250 and is held to the full 200.
    bar->draw(target, 184, 447, 0, 0, static_cast<int>(std::min<std::int64_t>(w, bar->width())),
              bar->height(), 0);
}

void CBoardView::drawSummary(const CGameBoard& board) {
    // Centred on the board's cells, under the banner's resting place.
    constexpr int kWidth = 300, kHeight = 150;
    // Half of what the cells' width leaves beside the card goes on its left, which centres it.
    constexpr int kX = CGameBoard::kLeft + (CGameBoard::kColumns * CGameBoard::kCell - kWidth) / 2;
    constexpr int kY = 148;
    draw(pic::kSummaryCaptions, kX, kY);
    // Centres a strip 146 wide on the card: (300 - 146) / 2 puts it 77 pixels in.
    draw(pic::panelModeLine(velmora::modeNumber(board.mode())), kX + (kWidth - 146) / 2, kY + 14);
    QF_ddSurface* target = surface();
    if (!target || !font_) return;
    // The order must match the caption rows in the card's picture. The level is counted from 0
    // inside the board, so level 0 reads as 1.
    const int values[] = {board.score(), board.level() + 1, board.bestCascade()};
    for (int row = 0; row < 3; ++row) {
        // Sixteen bytes are enough for the longest text: an x, a minus sign, ten digits and the
        // terminator make 13.
        char text[16];
        std::snprintf(text, sizeof text, row == 2 ? "x%d" : "%d", values[row]);
        const QF_String shown(text);
        // Right-aligned on the card's right, each on its caption's row.
        font_->drawText(target, kX + 190, kY + 44 + row * 32, 96, 30, &shown, 2, 4, 0, false);
    }
    (void)kHeight;
}

// Repeats drawBoard's background at the same position, so that the patch lines up with it; the
// clipping leaves everything outside the cells as it was.
void CBoardView::coverCells() { drawInCells(kBackground, 170.0f, 0.0f); }

void CBoardView::drawBanner(const CGameBoard& board, int k) {
    const Banner& b = board.banner(k);
    draw(b.picture, b.x, b.y);
}

void CBoardView::drawFlyingPieces(const CGameBoard& board) {
    // CGameScreen::update sets this flag before it advances the board, so it holds for the same
    // frame as the cover.
    if (piecesHidden_) return;
    for (const FlyingPiece& f : board.flyingPieces()) draw(f.picture, f.x, f.y);
}
