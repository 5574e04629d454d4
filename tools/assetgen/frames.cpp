// The dialog frame, the board's background and the panels of the play
// screen.
#include <cmath>
#include <functional>
#include <utility>

#include "framework/images/compression.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/fit.h"
#include "tools/assetgen/style.h"
#include "tools/assetgen/translation.h"
#include "game/common/picture_numbers.h"

namespace assetgen {

namespace pic = velmora::picture;

namespace {

// Frame pieces are 20 pixels thick; only their outer half shows, because
// the dialog draws edges and filling over the inner halves of the corners
// and edges. The inner half is therefore the filling's colour.
constexpr int kFrame = 20;

Rgb band(double d) {
    if (d < 2) return style::kCocoa;
    if (d < 8) return mix(style::kHoney, style::kCaramel, (d - 2) / 6);
    if (d < 9.5) return style::kToffee;
    return style::kCream;
}

// A frame piece from the distance of each point to the dialog's outside
// (negative outside), sampled four times per pixel.
std::unique_ptr<QF_StaticImageI> framePiece(const std::function<double(double, double)>& depth) {
    Canvas c(kFrame, kFrame);
    // Sampled at the drawn pixels, in the picture's units.
    const double unit = 1.0 / c.scale();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            if (depth((x + 0.5) * unit, (y + 0.5) * unit) < 0) {
                c.setPixel(x, y, nullptr);
                continue;
            }
            Rgb sum{0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                const Rgb b = band(std::max(0.0, depth((x + 0.25 + 0.5 * (s % 2)) * unit,
                                                       (y + 0.25 + 0.5 * (s / 2)) * unit)));
                sum = {sum.r + b.r / 4, sum.g + b.g / 4, sum.b + b.b / 4};
            }
            c.setPixel(x, y, &sum);
        }
    return c.keyedImage(style::kCocoa);
}

double cornerDepth(double x, double y) {
    const double r = kFrame / 2.0;
    if (x < r && y < r) return r - std::hypot(r - x, r - y);
    return std::min(x, y);
}

std::unique_ptr<QF_StaticImageI> boardBackground() {
    Canvas c(470, 480);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 470, 480);
    fillGradient(cr, 0, 480, style::kCaramel, style::kToffee);
    cairo_new_path(cr);
    // The panel's shadow on the board's left edge.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 8, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0, style::kCocoa.r, style::kCocoa.g, style::kCocoa.b,
                                      0.6);
    cairo_pattern_add_color_stop_rgba(shade, 1, style::kCocoa.r, style::kCocoa.g, style::kCocoa.b,
                                      0);
    cairo_rectangle(cr, 0, 0, 8, 480);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // The well of the 8 by 8 cells, at (184, 7) on the screen.
    roundedRect(cr, 14 - 5, 7 - 5, 432 + 10, 432 + 10, 12);
    setColour(cr, style::kCocoa);
    cairo_fill(cr);
    const Rgb cells[2] = {{0.99, 0.93, 0.82}, {0.95, 0.86, 0.71}};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            cairo_rectangle(cr, 14 + 54 * col, 7 + 54 * row, 54, 54);
            setColour(cr, cells[(row + col) % 2]);
            cairo_fill(cr);
        }
    // The time bar's groove, at (184, 447) on the screen.
    roundedRect(cr, 14 - 2, 447 - 2, 432 + 4, 20 + 4, 12);
    setColour(cr, style::kCocoa);
    cairo_fill(cr);
    return c.opaqueImage();
}

// Dark like the score panel, its words in the numbers' own lettering, on
// the baselines the number labels (28 high, at 0 and 28 in the panel) give
// their text. The words start as far inside the rim as the labels'
// right-aligned numbers end: their letters' own rims aside, 7 pixels.
std::unique_ptr<QF_StaticImageI> levelPanel() {
    constexpr int kWidth = 112, kHeight = 58, kRim = 2, kMargin = 7;
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, kWidth - 2, kHeight - 2, 10);
    fillGradient(cr, 0, kHeight, darker(style::kCocoa, 0.3), style::kToffee);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, kRim);
    cairo_stroke(cr);
    roundedRect(cr, 6, 4, kWidth - 12, 9, 4.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.1);
    cairo_fill(cr);
    cairo_move_to(cr, 8, 29);
    cairo_line_to(cr, kWidth - 8, 29);
    setColour(cr, style::kCaramel, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const style::TextStyle s = style::boardLettering();
    const double baseline = boardLetteringBaseline(28);
    for (const auto& [word, top] : {std::pair{tr("Level"), 0}, std::pair{tr("Moves"), 28}}) {
        cairo_text_extents_t e;
        cairo_set_font_face(cr, style::face(s.bold));
        cairo_set_font_size(cr, s.size);
        cairo_text_extents(cr, word, &e);
        // The ink, rim included, starts kMargin inside the rim.
        const double ink = s.outline + s.embolden / 2;
        // Left of the numbers the panel writes beside the words.
        fit::drawBlock(cr, word, s,
                       {kRim + kMargin + ink - e.x_bearing, top + baseline - s.size * 0.36},
                       {0, top + 1.0, 70, top + 28.0});
    }
    return c.keyedImage(style::kCocoa);
}

std::unique_ptr<QF_StaticImageI> scorePanel() {
    Canvas c(146, 40);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 144, 38, 12);
    fillGradient(cr, 0, 40, darker(style::kCocoa, 0.3), style::kToffee);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 6, 4, 134, 10, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    return c.keyedImage(style::kCocoa);
}

std::unique_ptr<QF_StaticImageI> timeBar() {
    Canvas c(432, 20);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 430, 18, 9);
    fillGradient(cr, 1, 19, lighter(style::kMint, 0.35), darker(style::kMint, 0.2));
    cairo_new_path(cr);
    roundedRect(cr, 6, 3, 420, 5, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return c.keyedImage(style::kCocoa);
}

}  // namespace

void addFrames(Album& album) {
    QF_Compression* rle = QF_Compression::find(1);
    const double n = kFrame - 1;
    album[pic::kFrameTopLeft] = framePiece([](double x, double y) { return cornerDepth(x, y); });
    album[pic::kFrameTopRight] =
        framePiece([n](double x, double y) { return cornerDepth(n + 1 - x, y); });
    album[pic::kFrameBottomRight] =
        framePiece([n](double x, double y) { return cornerDepth(n + 1 - x, n + 1 - y); });
    album[pic::kFrameBottomLeft] =
        framePiece([n](double x, double y) { return cornerDepth(x, n + 1 - y); });
    album[pic::kFrameTop] = framePiece([](double, double y) { return y; });
    album[pic::kFrameRight] = framePiece([n](double x, double) { return n + 1 - x; });
    album[pic::kFrameBottom] = framePiece([n](double, double y) { return n + 1 - y; });
    album[pic::kFrameLeft] = framePiece([](double x, double) { return x; });
    Canvas fill(kFrame, kFrame);
    cairo_set_source_rgb(fill.cr(), style::kCream.r, style::kCream.g, style::kCream.b);
    cairo_paint(fill.cr());
    album[pic::kFrameFill] = fill.opaqueImage();
    album[pic::kBoardBackground] =
        boardBackground();  // raw: the biggest picture reads fastest unpacked
    album[pic::kLevelPanel] = levelPanel();
    album[pic::kScorePanel] = scorePanel();
    album[pic::kTimeBar] = timeBar();
    for (int n : {pic::kLevelPanel, pic::kScorePanel, pic::kTimeBar}) album[n]->setCodec(rle);
}

}  // namespace assetgen
