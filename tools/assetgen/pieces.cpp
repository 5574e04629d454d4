// The 54 by 54 pictures of the board: pieces, the hidden face and the
// hover, selection and hint overlays.
#include <cmath>

#include "framework/images/compression.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/style.h"
#include "game/common/picture_numbers.h"

namespace assetgen {

namespace pic = velmora::picture;

namespace {

constexpr int kCell = 54;

std::unique_ptr<QF_StaticImageI> hiddenFace() {
    Canvas c(kCell, kCell);
    drawHiddenFace(c.cr(), 0, 0, kCell);
    return c.keyedImage(style::kCocoa);
}

// A rounded ring just inside the cell; `inset` and `width` animate it.
std::unique_ptr<QF_StaticImageI> ring(double inset, double width, Rgb colour) {
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    // The inset is taken off both sides, which keeps the ring centred in the cell.
    const double w = kCell - 2 * inset;
    roundedRect(cr, inset, inset, w, w, 12);
    setColour(cr, style::kCocoa);
    // The dark stroke is 2.5 wider than the coloured one laid over it, so a rim of 1.25 shows on
    // either side. The path has to be preserved for that second stroke.
    cairo_set_line_width(cr, width + 2.5);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    return c.keyedImage(style::kCocoa);
}

void star(cairo_t* cr, double x, double y, double r, double turn) {
    for (int i = 0; i < 8; ++i) {
        // Even corners lie at the full radius and odd ones at 0.32 of it, 45 degrees apart, which
        // gives a star of four points.
        const double a = turn + i * M_PI / 4, d = i % 2 ? r * 0.32 : r;
        const double px = x + d * std::cos(a), py = y + d * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    // The fill goes over the inner half of this stroke, leaving an outline 1 wide outside the
    // star.
    cairo_stroke_preserve(cr);
    setColour(cr, {1.0, 0.95, 0.55});
    cairo_fill(cr);
}

std::unique_ptr<QF_StaticImageI> sparkle(int frame) {
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    // The first star grows while the second shrinks and turns the other way: frame 0 has radii
    // 4.95 and 9.2, frame 2 has 7.65 and 6.8.
    const double grow = 0.55 + 0.15 * frame;
    star(cr, 12, 12, 9 * grow, frame * 0.2);
    star(cr, 43, 40, 8 * (1.15 - 0.15 * frame), -frame * 0.2);
    star(cr, 42, 11, 3 + frame, 0.4);
    return c.keyedImage(style::kCocoa);
}

}  // namespace

void drawHiddenFace(cairo_t* cr, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Everything below is laid out in cell units and scaled to the size asked for; 42 gives a
    // factor of about 0.78, line widths and lettering included. The save and restore keep the
    // scale from the caller's later drawing.
    cairo_scale(cr, size / kCell, size / kCell);
    roundedRect(cr, 5, 5, 44, 44, 11);
    fillGradient(cr, 5, 49, style::kPaper, style::kCaramel);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    style::TextStyle s;
    s.size = 30;
    s.fill = style::kCream;
    s.align = style::Align::Centre;
    s.outline = 1.6;
    style::text(cr, "?", 27, 39, s);
    cairo_restore(cr);
}

void addPieces(Album& album) {
    // The foods and the hidden face share this codec; the ring and sparkle frames are stored
    // without a setCodec call here.
    QF_Compression* rle = QF_Compression::find(1);
    for (int kind = 0; kind < 12; ++kind) {
        Canvas c(kCell, kCell);
        cairo_t* cr = c.cr();
        drawFood(cr, kind, 0, 0, kCell);
        auto image = c.keyedImage(style::kCocoa);
        image->setCodec(rle);
        album[pic::kFirstFood + kind] = std::move(image);
    }
    album[pic::kHiddenFace] = hiddenFace();
    album[pic::kHiddenFace]->setCodec(rle);
    // Each hover frame moves the ring 1 outwards and thickens it by 0.5: inset 3 and width 2.5,
    // then inset 2 and width 3.
    for (int f = 0; f < pic::kHoverFrames; ++f)
        album[pic::kFirstHoverFrame + f] = ring(3 - f, 2.5 + f * 0.5, style::kHoney);
    album[pic::kSelectionFrame] = ring(1.5, 4, {1.0, 1.0, 1.0});
    for (int f = 0; f < pic::kSparkleFrames; ++f) album[pic::kFirstSparkle + f] = sparkle(f);
}

}  // namespace assetgen
