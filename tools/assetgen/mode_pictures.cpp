// The choice of the game mode: a button per mode with its sign (a food for
// the relaxed game, a clock for the timed one, the "?" face for hidden
// foods) in three looks, the dialog's Play button, title and the line that
// says what each mode is, and the side panel's name of the mode played.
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

enum class Look { Normal, Hover, Chosen };

constexpr int kButtonWidth = 130, kButtonHeight = 40;

struct Mode {
    const char* name;       // on its button and its tab
    const char* line;       // what it is, beside its button
    const char* panelName;  // in the side panel during play
};

// In mode order: untimed, timed, hidden pieces, power.
constexpr Mode kModes[pic::kModeCount] = {
    {N_("Relaxed"), N_("No clock. Play on until\nno move is left."), N_("Relaxed game")},
    {N_("Timed"), N_("The bar drains: keep\neating to beat the clock!"), N_("Timed game")},
    {N_("Hidden"), N_("No clock, but some foods\nhide under a \"?\"."), N_("Hidden foods")},
    {N_("Power"), N_("Special foods, shuffles\nand a slower clock."), N_("Power game")},
};

// Four rays round a honey heart: the Power game's sign.
void powerSign(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8 - M_PI / 2, d = i % 2 ? r * 0.45 : r;
        const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillGradient(cr, cy - r, cy + r, style::kHoney, style::kTomato);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void clockSign(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillGradient(cr, cy - r, cy + r, style::kCream, style::kPaper);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int h = 0; h < 12; h += 3) {
        const double a = h * M_PI / 6;
        cairo_move_to(cr, cx + std::sin(a) * r * 0.72, cy - std::cos(a) * r * 0.72);
        cairo_line_to(cr, cx + std::sin(a) * r * 0.86, cy - std::cos(a) * r * 0.86);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.62);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
    setColour(cr, style::kTomato);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The sign of `mode` in a square of `size` at (x, y).
void modeSign(cairo_t* cr, int mode, double x, double y, double size) {
    if (mode == 0) drawFood(cr, 0, x, y, size);
    if (mode == 1) clockSign(cr, x + size / 2, y + size / 2, size * 0.42);
    if (mode == 2) drawHiddenFace(cr, x, y, size);
    if (mode == 3) powerSign(cr, x + size / 2, y + size / 2, size * 0.48);
}

// Shaped as the other buttons; the chosen one is mint with a honey rim,
// so it reads as picked, not as out of reach.
std::unique_ptr<QF_StaticImageI> modeButton(int mode, Look look) {
    Canvas c(kButtonWidth, kButtonHeight);
    cairo_t* cr = c.cr();
    const int w = kButtonWidth, h = kButtonHeight;
    Rgb top = style::kCaramel, bottom = style::kToffee;
    if (look == Look::Hover) top = style::kHoney, bottom = style::kCaramel;
    if (look == Look::Chosen) top = lighter(style::kMint, 0.25), bottom = darker(style::kMint, 0.2);
    roundedRect(cr, 1, 1, w - 2, h - 2, 12);
    fillGradient(cr, 1, h - 1, top, bottom);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (look == Look::Chosen) {
        roundedRect(cr, 4, 4, w - 8, h - 8, 9);
        setColour(cr, style::kHoney);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    roundedRect(cr, 6, 5, w - 12, h * 0.38, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    modeSign(cr, mode, 9, 7, 26);
    style::TextStyle s;
    s.size = 17;
    s.align = style::Align::Centre;
    s.fill = style::kCream;
    s.outline = 1.4;
    fit::drawBlock(cr, tr(kModes[mode].name), s, {38 + (w - 44) / 2.0, h / 2.0},
                   {38, 2, w - 6.0, h - 2.0});
    return c.keyedImage(style::kCocoa);
}

// The Play button, larger lettering than the menus' buttons.
std::unique_ptr<QF_StaticImageI> playButton(bool hover) {
    Canvas c(150, 36);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 148, 34, 12);
    fillGradient(cr, 1, 35, hover ? style::kHoney : style::kCaramel,
                 hover ? style::kCaramel : style::kToffee);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 5, 3, 140, 15, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
    // A play triangle before the word.
    cairo_move_to(cr, 44, 11);
    cairo_line_to(cr, 56, 18);
    cairo_line_to(cr, 44, 25);
    cairo_close_path(cr);
    setColour(cr, style::kCream);
    cairo_fill_preserve(cr);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    style::TextStyle s;
    s.size = 18;
    s.fill = style::kCream;
    s.outline = 1.4;
    fit::drawBlock(cr, tr("Play"), s, {64, 18}, {58, 1, 149, 35});
    return c.keyedImage(style::kCocoa);
}

std::unique_ptr<QF_StaticImageI> title() {
    Canvas c(300, 32);
    setColour(c.cr(), style::kCream);
    cairo_paint(c.cr());
    style::TextStyle s;
    s.size = 20;
    s.align = style::Align::Centre;
    s.fill = style::kToffee;
    fit::drawBlock(c.cr(), tr("Choose your game"), s, {150, 16}, {0, 0, 300, 32});
    return c.opaqueImage();
}

// Two lines beside the mode's button, on the dialog's cream.
std::unique_ptr<QF_StaticImageI> modeLine(int mode) {
    Canvas c(240, 40);
    cairo_t* cr = c.cr();
    setColour(cr, style::kCream);
    cairo_paint(cr);
    style::TextStyle s;
    s.size = 13;
    // Two lines 16 pixels apart, as the help's text; a longer translation
    // is broken anew or set smaller.
    fit::Block block{2, 20, 16.0 / 13};
    block.mayWrap = true;
    fit::drawBlock(cr, tr(kModes[mode].line), s, block, {0, 0, 240, 40});
    return c.opaqueImage();
}

// Over the panel's tiles, in the level panel's lettering.
std::unique_ptr<QF_StaticImageI> panelModeLine(int mode) {
    Canvas c(146, 20);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 144, 18, 9);
    fillGradient(cr, 0, 20, darker(style::kCocoa, 0.3), style::kToffee);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    modeSign(cr, mode, 9, 2, 16);
    style::TextStyle s = style::boardLettering();
    s.size = 13;
    s.align = style::Align::Centre;
    fit::drawBlock(cr, tr(kModes[mode].panelName), s, {26 + (146 - 32) / 2.0, 10},
                   {26, 1, 142, 19});
    return c.keyedImage(style::kCocoa);
}

}  // namespace

void addModePictures(Album& album) {
    QF_Compression* rle = QF_Compression::find(1);
    for (int mode = 0; mode < pic::kModeCount; ++mode) {
        const int first = pic::modeButton(mode);
        album[first] = modeButton(mode, Look::Normal);
        album[first + 1] = modeButton(mode, Look::Hover);
        album[first + 2] = modeButton(mode, Look::Chosen);
        album[pic::modeLine(mode)] = modeLine(mode);
        album[pic::panelModeLine(mode)] = panelModeLine(mode);
    }
    album[pic::kModePlay] = playButton(false);
    album[pic::kModePlayHover] = playButton(true);
    album[pic::kModeTitle] = title();
    for (int n = pic::kModeButton; n <= pic::kLastModePicture; ++n) album[n]->setCodec(rle);
    for (int n = pic::kPowerModeButton; n <= pic::kPowerPanelModeLine; ++n) album[n]->setCodec(rle);
}

}  // namespace assetgen
