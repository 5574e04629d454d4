// Pictures of play's own moments over the board: the hint's arrows, the
// word of a cascade and the end-of-game summary card, keyed and in the
// level panel's lettering, so the board font's numbers beside them match.
// (The pause's texts and the reduced-motion caption sit with the dialogs'
// texts.) Every picture of 270 to 277 is packed.
#include <cmath>

#include "framework/images/compression.h"
#include "game/common/picture_numbers.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/fit.h"
#include "tools/assetgen/style.h"
#include "tools/assetgen/translation.h"

namespace assetgen {

namespace {

namespace pic = velmora::picture;
using style::Align;
using style::TextStyle;

// A double-headed arrow along x from x0 to x1 at height y: swap these two.
void swapArrow(cairo_t* cr, double x0, double x1, double y) {
    constexpr double kHead = 9, kShaft = 3.5;
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x0 + kHead, y - kHead);
    cairo_line_to(cr, x0 + kHead, y - kShaft);
    cairo_line_to(cr, x1 - kHead, y - kShaft);
    cairo_line_to(cr, x1 - kHead, y - kHead);
    cairo_line_to(cr, x1, y);
    cairo_line_to(cr, x1 - kHead, y + kHead);
    cairo_line_to(cr, x1 - kHead, y + kShaft);
    cairo_line_to(cr, x0 + kHead, y + kShaft);
    cairo_line_to(cr, x0 + kHead, y + kHead);
    cairo_close_path(cr);
    fillGradient(cr, y - kHead, y + kHead, lighter(style::kHoney, 0.3), style::kHoney);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

std::unique_ptr<QF_StaticImageI> hintArrow(bool down) {
    constexpr int kLong = 44, kShort = 24;
    Canvas c(down ? kShort : kLong, down ? kLong : kShort);
    cairo_t* cr = c.cr();
    if (down) {
        // The across arrow turned a quarter.
        cairo_translate(cr, kShort, 0);
        cairo_rotate(cr, M_PI / 2);
    }
    swapArrow(cr, 2, kLong - 2, kShort / 2.0);
    return c.keyedImage(style::kCocoa);
}

// The word before the board font's "x3", its right edge at the picture's.
std::unique_ptr<QF_StaticImageI> cascadeWord() {
    Canvas c(130, 28);
    TextStyle s = style::boardLettering();
    s.align = Align::Right;
    fit::drawBlock(c.cr(), tr("Cascade"), s, {128, 14}, {0, 0, 130, 28});
    return c.keyedImage(style::kCocoa);
}

// The card the board shows once a game is over: room for the mode's name
// at the top, then a caption a row with the number beside it on the right.
constexpr int kCardWidth = 300, kCardHeight = 150;

std::unique_ptr<QF_StaticImageI> summaryCard() {
    Canvas c(kCardWidth, kCardHeight);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, kCardWidth - 2, kCardHeight - 2, 14);
    fillGradient(cr, 0, kCardHeight, darker(style::kCocoa, 0.3), style::kToffee);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, 8, 5, kCardWidth - 16, 12, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.1);
    cairo_fill(cr);
    const TextStyle s = style::boardLettering();
    const char* captions[] = {tr("Final score"), tr("Level reached"), tr("Best cascade")};
    for (int row = 0; row < 3; ++row) {
        const double top = 44 + row * 32;
        cairo_move_to(cr, 14, top + 30);
        cairo_line_to(cr, kCardWidth - 14, top + 30);
        setColour(cr, style::kCaramel, 0.4);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Left of the numbers; they take the right third.
        fit::drawBlock(cr, captions[row], s, {16, top + 15}, {12, top, 196, top + 30});
    }
    return c.keyedImage(style::kCocoa);
}

}  // namespace

void addPlayPictures(Album& album) {
    QF_Compression* rle = QF_Compression::find(1);
    album[pic::kHintArrowAcross] = hintArrow(false);
    album[pic::kHintArrowDown] = hintArrow(true);
    album[pic::kCascadeWord] = cascadeWord();
    album[pic::kSummaryCaptions] = summaryCard();
    for (int n = pic::kPausedTitle; n <= pic::kLastPlayPicture; ++n) {
        auto it = album.find(n);
        if (it != album.end()) it->second->setCodec(rle);
    }
}

}  // namespace assetgen
