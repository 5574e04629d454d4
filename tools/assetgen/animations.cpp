// The hungry friend of the play screen's panel (sheet 151: four frames of
// 130 by 170 side by side) and the two animations of the help page.
#include <cmath>

#include "framework/images/compression.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/style.h"
#include "game/common/picture_numbers.h"

namespace assetgen {

namespace pic = velmora::picture;

namespace {

const Rgb kSkin{0.45, 0.74, 0.50};

// Adds an ellipse to the path as a scaled unit circle. The scale is undone before the caller
// strokes, so the line keeps an even width, while the path keeps its shape. The arc would be
// joined by a line to a path still open, so the caller fills or strokes the previous shape first.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Fills the current path and then strokes it, which relies on fillGradient leaving the path in
// place. y0 and y1 are where the gradient starts and ends, normally the shape's top and bottom.
void outlineFill(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double line = 2.5) {
    fillGradient(cr, y0, y1, top, bottom);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// Frame 0 waits with a smile, 1 opens its mouth, 2 takes a bite, 3 chews.
void creature(cairo_t* cr, int frame) {
    const double cx = 65;
    // The feet come first so that the body covers their upper edge.
    for (int side : {-1, 1}) {  // feet
        ellipse(cr, cx + side * 24, 156, 17, 9);
        outlineFill(cr, darker(kSkin, 0.1), darker(kSkin, 0.3), 147, 165);
    }
    // Full cheeks widen the body from 54 to 58 on each side of the centre, 7 to 123, which still
    // fits the frame's 130 pixels.
    const double puff = frame == 3 ? 4 : 0;
    ellipse(cr, cx, 92, 54 + puff, 62);
    outlineFill(cr, lighter(kSkin, 0.35), darker(kSkin, 0.2), 30, 154, 3);
    ellipse(cr, cx, 112, 34, 30);  // belly
    setColour(cr, lighter(kSkin, 0.45));
    cairo_fill(cr);
    ellipse(cr, cx - 22, 52, 12, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    for (int side : {-1, 1}) {  // eyes
        const double ex = cx + side * 19, ey = 70;
        if (frame == 3) {
            // With y pointing down, this arc passes over the top and makes a closed, happy eye;
            // the mouth's arc from 0.15 to 0.85 pi passes below and makes a smile.
            cairo_arc(cr, ex, ey + 4, 9, M_PI * 1.15, M_PI * 1.85);
            setColour(cr, style::kCocoa);
            cairo_set_line_width(cr, 3.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            ellipse(cr, ex, ey, 12, 14);
            outlineFill(cr, {1, 1, 1}, {0.92, 0.92, 0.90}, ey - 14, ey + 14, 2.5);
            cairo_arc(cr, ex + side * 2, ey + 3, 6, 0, 2 * M_PI);
            setColour(cr, style::kCocoa);
            cairo_fill(cr);
            // The highlight sits 2 to the left in both eyes, although the pupils are shifted
            // outwards, so the light seems to come from one side.
            cairo_arc(cr, ex + side * 2 - 2, ey + 1, 2, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
        ellipse(cr, cx + side * 36, 96, 7, 4.5);  // cheeks
        setColour(cr, {0.98, 0.55, 0.55}, 0.8);
        cairo_fill(cr);
    }
    // Half the height of the open mouth for each frame; 0 draws the closed smile instead.
    const double open[] = {0, 11, 20, 0};
    if (open[frame] > 0) {
        ellipse(cr, cx, 104, 22, open[frame]);
        outlineFill(cr, {0.55, 0.16, 0.16}, {0.35, 0.08, 0.10}, 104 - open[frame],
                    104 + open[frame]);
        // The tongue scales with the mouth and stays inside it: at 20 it is centred at 115 and
        // reaches 122, while the mouth ends at 124.
        ellipse(cr, cx, 104 + open[frame] * 0.55, 11, open[frame] * 0.35);
        setColour(cr, {0.95, 0.45, 0.50});
        cairo_fill(cr);
        if (frame == 2) drawFood(cr, 0, cx - 16, 66, 32);
    } else {
        cairo_arc(cr, cx, frame == 3 ? 96 : 94, 16, M_PI * 0.15, M_PI * 0.85);
        setColour(cr, style::kCocoa);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

std::unique_ptr<QF_StaticImageI> eatingSheet() {
    Canvas c(520, 170);
    cairo_t* cr = c.cr();
    setColour(cr, style::kCream);
    cairo_paint(cr);
    for (int f = 0; f < 4; ++f) {
        cairo_save(cr);
        cairo_translate(cr, 130 * f, 0);
        cairo_rectangle(cr, 0, 0, 130, 170);
        // Keeps a drawing out of the neighbouring frames. The restore below drops both the clip
        // and the shift; otherwise the shifts would add up and the next clip would be empty.
        cairo_clip(cr);
        creature(cr, f);
        cairo_restore(cr);
    }
    auto image = c.opaqueImage();
    image->setCodec(QF_Compression::find(1));
    return image;
}

// Two foods trading places along a half circle.
std::unique_ptr<QF_StaticImageI> swapFrame(int frame) {
    Canvas c(108, 54);
    cairo_t* cr = c.cr();
    setColour(cr, style::kCream);
    cairo_paint(cr);
    for (int i = 0; i < 2; ++i) {
        roundedRect(cr, 54 * i + 1, 1, 52, 52, 8);
        setColour(cr, i ? Rgb{0.95, 0.86, 0.71} : Rgb{0.99, 0.93, 0.82});
        cairo_fill(cr);
    }
    // Frames 0 to 3 turn by 0, 60, 120 and 180 degrees. The second food goes from x = 81 to x =
    // 27, the centres of the two cells, and the first goes the other way, so the last frame shows
    // the finished swap.
    const double a = M_PI * frame / 3.0;
    for (int i = 0; i < 2; ++i) {
        const double angle = a + (i ? 0 : M_PI);
        const double x = 54 + 27 * std::cos(angle) - 18, y = 27 + 8 * std::sin(angle) - 18;
        drawFood(cr, i ? 2 : 7, x, y, 36);
    }
    return c.opaqueImage();
}

// Three of a kind in a row that sparkle and shrink as they are eaten.
std::unique_ptr<QF_StaticImageI> lineFrame(int frame) {
    Canvas c(108, 54);
    cairo_t* cr = c.cr();
    setColour(cr, style::kCream);
    cairo_paint(cr);
    // The sizes are 34, 28, 22 and 16. Half the size is taken off each position, so the foods
    // shrink around the fixed centres 18, 54 and 90.
    const double size = 34 - frame * 6;
    for (int i = 0; i < 3; ++i) drawFood(cr, 11, 18 + 36 * i - size / 2, 27 - size / 2, size);
    // The frame's number sets the strength of the glow: nothing shows in frame 0, and frame 3
    // reaches 0.75.
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.3, 0.25 * frame);
    roundedRect(cr, 1, 8, 106, 38, 12);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c.opaqueImage();
}

}  // namespace

// Each help animation has four frames under consecutive numbers, in playing order. An entry
// already in the album under one of these numbers is replaced and freed.
void addAnimations(Album& album) {
    album[pic::kEatingSheet] = eatingSheet();
    for (int f = 0; f < 4; ++f) {
        album[pic::kFirstHelpSwap + f] = swapFrame(f);
        album[pic::kFirstHelpLine + f] = lineFrame(f);
    }
}

}  // namespace assetgen
