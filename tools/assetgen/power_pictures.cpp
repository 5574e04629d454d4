// The Power game's foods and their moments: every food striped across,
// striped down and as a burst, the rainbow food, and what each special
// shows as it goes off (a beam across or down the board, the burst's flash,
// the rainbow's ring).
#include <cmath>

#include "framework/images/compression.h"
#include "game/common/picture_numbers.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

namespace pic = velmora::picture;

constexpr int kCell = 54;

// Three soft cream bands with cocoa rims over the food, across or down.
void stripes(cairo_t* cr, bool across) {
    for (int k = -1; k <= 1; ++k) {
        const double at = 27 + k * 11;
        if (across)
            roundedRect(cr, 8, at - 2.5, 38, 5, 2.5);
        else
            roundedRect(cr, at - 2.5, 8, 5, 38, 2.5);
        setColour(cr, style::kCocoa, 0.8);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke_preserve(cr);
        setColour(cr, style::kCream, 0.85);
        cairo_fill(cr);
    }
}

// Eight short honey rays round the food and a bright ring: it is about to burst.
void burstRays(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + M_PI / 8;
        cairo_move_to(cr, 27 + std::cos(a) * 20, 27 + std::sin(a) * 20);
        cairo_line_to(cr, 27 + std::cos(a) * 25.5, 27 + std::sin(a) * 25.5);
    }
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    setColour(cr, style::kHoney);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, 27, 27, 19, 0, 2 * M_PI);
    setColour(cr, style::kHoney, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

std::unique_ptr<QF_StaticImageI> specialFood(int kind, int special) {
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    if (special == 2) {
        // The burst food sits a little smaller inside its rays.
        drawFood(cr, kind, 5, 5, kCell - 10);
        burstRays(cr);
    } else {
        drawFood(cr, kind, 0, 0, kCell);
        stripes(cr, special == 0);
    }
    return c.keyedImage(style::kCocoa);
}

// A round sweet of six coloured segments with a cream shine: no kind's.
std::unique_ptr<QF_StaticImageI> rainbowFood() {
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    const Rgb colours[6] = {style::kTomato, {0.96, 0.58, 0.22}, style::kHoney,
                            style::kMint,   {0.36, 0.58, 0.86}, style::kPlum};
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 27, 28);
        cairo_arc(cr, 27, 28, 21, i * M_PI / 3 - M_PI / 2, (i + 1) * M_PI / 3 - M_PI / 2);
        cairo_close_path(cr);
        setColour(cr, colours[i]);
        cairo_fill(cr);
    }
    cairo_arc(cr, 27, 28, 8, 0, 2 * M_PI);
    setColour(cr, style::kCream);
    cairo_fill(cr);
    cairo_arc(cr, 27, 28, 21, 0, 2 * M_PI);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_arc(cr, 20, 19, 5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    return c.keyedImage(style::kCocoa);
}

// A glowing band the length of the board, across or down.
std::unique_ptr<QF_StaticImageI> beam(bool across) {
    const int w = across ? 432 : kCell, h = across ? kCell : 432;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    for (int k = 0; k < 3; ++k) {
        const double inset = 8 + k * 7;
        if (across)
            roundedRect(cr, 2, inset, w - 4, h - 2 * inset, (h - 2 * inset) / 2);
        else
            roundedRect(cr, inset, 2, w - 2 * inset, h - 4, (w - 2 * inset) / 2);
        const Rgb colour = k == 0   ? style::kHoney
                           : k == 1 ? lighter(style::kHoney, 0.5)
                                    : style::kCream;
        if (k == 0) {
            setColour(cr, style::kCocoa);
            cairo_set_line_width(cr, 2);
            cairo_stroke_preserve(cr);
        }
        setColour(cr, colour);
        cairo_fill(cr);
    }
    return c.keyedImage(style::kCocoa);
}

// A star of light over the 3x3 square.
std::unique_ptr<QF_StaticImageI> burstFlash() {
    Canvas c(3 * kCell, 3 * kCell);
    cairo_t* cr = c.cr();
    const double centre = 1.5 * kCell;
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12, r = i % 2 ? 36 : 78;
        const double x = centre + r * std::cos(a), y = centre + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    setColour(cr, style::kHoney);
    cairo_fill(cr);
    cairo_arc(cr, centre, centre, 30, 0, 2 * M_PI);
    setColour(cr, style::kCream);
    cairo_fill(cr);
    return c.keyedImage(style::kCocoa);
}

// A ring of the rainbow's colours round the cell it went off in.
std::unique_ptr<QF_StaticImageI> rainbowFlash() {
    Canvas c(2 * kCell, 2 * kCell);
    cairo_t* cr = c.cr();
    const Rgb colours[6] = {style::kTomato, {0.96, 0.58, 0.22}, style::kHoney,
                            style::kMint,   {0.36, 0.58, 0.86}, style::kPlum};
    cairo_set_line_width(cr, 9);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, kCell, kCell, 44, i * M_PI / 3, (i + 1) * M_PI / 3);
        setColour(cr, colours[i]);
        cairo_stroke(cr);
    }
    cairo_arc(cr, kCell, kCell, 49, 0, 2 * M_PI);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, kCell, kCell, 39, 0, 2 * M_PI);
    cairo_stroke(cr);
    return c.keyedImage(style::kCocoa);
}

}  // namespace

void addPowerPictures(Album& album) {
    QF_Compression* rle = QF_Compression::find(1);
    const int firsts[3] = {pic::kFirstStripedAcross, pic::kFirstStripedDown, pic::kFirstBurstFood};
    for (int special = 0; special < 3; ++special)
        for (int kind = 0; kind < pic::kFoodKinds; ++kind)
            album[firsts[special] + kind] = specialFood(kind, special);
    album[pic::kRainbowFood] = rainbowFood();
    album[pic::kStripeBeamAcross] = beam(true);
    album[pic::kStripeBeamDown] = beam(false);
    album[pic::kBurstFlash] = burstFlash();
    album[pic::kRainbowFlash] = rainbowFlash();
    for (int n = pic::kFirstStripedAcross; n <= pic::kRainbowFlash; ++n) album[n]->setCodec(rle);
}

}  // namespace assetgen
