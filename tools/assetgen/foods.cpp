// The twelve foods. Each differs from every other in outline and in colour,
// so that the board stays readable without telling colours apart. Drawn in
// a 54 by 54 design space: body with a soft gradient, a dark outline, a
// highlight.
#include <cmath>

#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

using style::kCocoa;

// Fills the current path with a radial gradient lit from the top left,
// then outlines it.
void body(cairo_t* cr, Rgb base, double line = 2.2) {
    double x0, y0, x1, y1;
    // The light is placed from the path's own box, so a shape of whatever size is shaded alike.
    // The path must be built before the call and is used up by it.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double cx = x0 + (x1 - x0) * 0.35, cy = y0 + (y1 - y0) * 0.3;
    // The box's far corner is at most 0.7 of the diagonal from this centre, so 0.75 reaches past
    // the whole fill. A 30 by 40 box has diagonal 50 and radius 37.5, with its far corner about
    // 34.1 away.
    const double r = std::hypot(x1 - x0, y1 - y0) * 0.75;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.05, cx, cy, r);
    const Rgb hi = lighter(base, 0.35), lo = darker(base, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    // Keeps the path for the outline; the stroke below then clears it, so the next shape starts
    // empty.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, mix(darker(base, 0.55), kCocoa, 0.5));
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A tilted ellipse, made as a unit circle under a scale. The path keeps its shape after the
// restore. Neither radius may be zero, since cairo cannot invert such a scale.
void highlight(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.55) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// Expects an empty path: cairo_arc would otherwise draw a line from the current point to the
// circle's start.
void dot(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColour(cr, c);
    cairo_fill(cr);
}

// Two mirrored curves from the base at (x, y) to a tip `length` away. Angle 0 points right and
// positive angles turn clockwise, as y grows downwards.
void leaf(cairo_t* cr, double x, double y, double angle, double length, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.35, length * 0.8, -length * 0.3, length, 0);
    cairo_curve_to(cr, length * 0.8, length * 0.3, length * 0.3, length * 0.35, 0, 0);
    // Restored before body, so the light comes from the top left however the leaf is turned.
    cairo_restore(cr);
    body(cr, c, 1.6);
}

void strawberry(cairo_t* cr) {
    cairo_move_to(cr, 27, 50);
    cairo_curve_to(cr, 10, 38, 5, 22, 12, 15);
    cairo_curve_to(cr, 18, 10, 24, 14, 27, 14);
    cairo_curve_to(cr, 30, 14, 36, 10, 42, 15);
    cairo_curve_to(cr, 49, 22, 44, 38, 27, 50);
    cairo_close_path(cr);
    body(cr, {0.88, 0.16, 0.22});
    // Three rows of three seeds, the middle row shifted by 4. The test drops those past the
    // narrowing right side: at y = 30 the limit is 37.6, so the seed at x = 40 goes, and at y = 38
    // it is 34.4, so the one at 36 goes. Seven remain.
    for (int i = 0; i < 9; ++i) {
        const double sx = 16 + (i % 3) * 10 + (i / 3 % 2) * 4, sy = 22 + (i / 3) * 8;
        if (sx < 44 - (sy - 14) * 0.4) dot(cr, sx, sy, 1.2, {1.0, 0.88, 0.45});
    }
    // The leaves fan out evenly around straight up (-pi/2), at -1.125, -0.375, 0.375 and 1.125
    // radians from it.
    for (int i = 0; i < 4; ++i)
        leaf(cr, 27, 14, -M_PI / 2 + (i - 1.5) * 0.75, 11, {0.30, 0.62, 0.25});
    highlight(cr, 17, 22, 4, 2.2);
}

void carrot(cairo_t* cr) {
    // Greens come first so that the root covers their base.
    for (int i = 0; i < 3; ++i) leaf(cr, 38, 15, -1.2 + i * 0.45, 13, {0.32, 0.66, 0.28});
    cairo_move_to(cr, 42, 12);
    cairo_curve_to(cr, 48, 16, 46, 22, 40, 26);
    cairo_line_to(cr, 10, 48);
    cairo_curve_to(cr, 8, 49, 6, 47, 8, 45);
    cairo_line_to(cr, 28, 14);
    cairo_curve_to(cr, 32, 9, 38, 9, 42, 12);
    cairo_close_path(cr);
    body(cr, {0.96, 0.50, 0.12});
    cairo_set_line_width(cr, 1.4);
    setColour(cr, {0.70, 0.30, 0.08});
    // Grooves along the line from (40, 18) to (8, 47), shorter towards the tip: the upper-left
    // reach is 2.8 at t = 0.3 but 1.2 at t = 0.7.
    for (int i = 0; i < 3; ++i) {
        const double t = 0.3 + i * 0.2;
        const double x = 40 + (8 - 40) * t, y = 18 + (47 - 18) * t;
        cairo_move_to(cr, x - 4 * (1 - t), y - 4 * (1 - t));
        cairo_line_to(cr, x + 1, y + 1);
        cairo_stroke(cr);
    }
    highlight(cr, 30, 20, 5, 2);
}

void banana(cairo_t* cr) {
    cairo_move_to(cr, 10, 14);
    cairo_curve_to(cr, 8, 36, 26, 50, 48, 40);
    cairo_curve_to(cr, 50, 38, 49, 35, 46, 35);
    cairo_curve_to(cr, 28, 34, 19, 27, 18, 14);
    cairo_close_path(cr);
    body(cr, {0.99, 0.86, 0.20});
    cairo_rectangle(cr, 10, 9, 6, 6);
    body(cr, {0.45, 0.32, 0.14}, 1.4);
    highlight(cr, 15, 30, 2.2, 6, 0.5);
}

void pear(cairo_t* cr) {
    cairo_move_to(cr, 27, 12);
    cairo_curve_to(cr, 34, 12, 35, 20, 37, 25);
    cairo_curve_to(cr, 48, 32, 46, 50, 27, 50);
    cairo_curve_to(cr, 8, 50, 6, 32, 17, 25);
    cairo_curve_to(cr, 19, 20, 20, 12, 27, 12);
    cairo_close_path(cr);
    body(cr, {0.68, 0.86, 0.30});
    // Starts one unit below the pear's top edge, so stem and fruit join without a gap.
    cairo_move_to(cr, 27, 13);
    cairo_curve_to(cr, 27, 9, 29, 6, 31, 4);
    setColour(cr, {0.40, 0.26, 0.12});
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    leaf(cr, 29, 9, -0.3, 11, {0.30, 0.62, 0.25});
    highlight(cr, 19, 35, 3, 6);
}

void broccoli(cairo_t* cr) {
    cairo_move_to(cr, 22, 30);
    cairo_line_to(cr, 20, 50);
    cairo_line_to(cr, 34, 50);
    cairo_line_to(cr, 32, 30);
    cairo_close_path(cr);
    body(cr, {0.62, 0.80, 0.42});
    const double florets[][3] = {{16, 26, 9}, {38, 26, 9}, {27, 18, 11}, {20, 14, 7}, {35, 14, 7}};
    // Each floret is filled and outlined on its own, so later ones overlap earlier ones and keep
    // their rims; the array's order is the stacking order.
    for (const auto& f : florets) {
        cairo_arc(cr, f[0], f[1], f[2], 0, 2 * M_PI);
        body(cr, {0.14, 0.48, 0.20});
    }
    highlight(cr, 23, 13, 4, 2.2, 0.4);
}

void iceCream(cairo_t* cr) {
    cairo_move_to(cr, 15, 27);
    cairo_line_to(cr, 27, 51);
    cairo_line_to(cr, 39, 27);
    cairo_close_path(cr);
    body(cr, {0.86, 0.62, 0.32});
    cairo_set_line_width(cr, 1);
    setColour(cr, {0.60, 0.38, 0.16});
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 17 + i * 7, 29);
        cairo_line_to(cr, 30 + i * 4, 41 - i * 3);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 12, 28);
    cairo_curve_to(cr, 8, 14, 20, 4, 27, 5);
    cairo_curve_to(cr, 34, 4, 46, 14, 42, 28);
    cairo_curve_to(cr, 36, 31, 33, 26, 27, 30);
    cairo_curve_to(cr, 21, 26, 18, 31, 12, 28);
    cairo_close_path(cr);
    body(cr, {0.36, 0.82, 0.78});
    dot(cr, 24, 5, 3.2, {0.86, 0.12, 0.22});
    highlight(cr, 20, 14, 5, 2.5);
}

void candy(cairo_t* cr) {
    // Mirrored wrapper ends, drawn before the ball. Their inner tips lie 12 from the centre, under
    // the ball's radius of 13.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 27 + side * 12, 27);
        cairo_line_to(cr, 27 + side * 25, 15);
        cairo_curve_to(cr, 27 + side * 22, 27, 27 + side * 22, 27, 27 + side * 25, 39);
        cairo_close_path(cr);
        body(cr, {0.30, 0.48, 0.95});
    }
    cairo_arc(cr, 27, 27, 13, 0, 2 * M_PI);
    body(cr, {0.22, 0.40, 0.92});
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_arc(cr, 27, 27, 7, -2.4, 0.2);
    cairo_stroke(cr);
    highlight(cr, 22, 21, 4, 2);
}

void grapes(cairo_t* cr) {
    const double g[][2] = {{18, 18}, {28, 17}, {38, 18}, {23, 27}, {33, 27},
                           {18, 36}, {38, 36}, {28, 36}, {23, 44}, {33, 44}};
    cairo_move_to(cr, 28, 12);
    cairo_curve_to(cr, 28, 8, 30, 5, 33, 3);
    setColour(cr, {0.40, 0.26, 0.12});
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // The highlight belongs inside the loop: neighbours 10 apart with radius 6.2 overlap, and a
    // later grape must cover the shine of an earlier one.
    for (const auto& p : g) {
        cairo_arc(cr, p[0], p[1], 6.2, 0, 2 * M_PI);
        body(cr, {0.56, 0.26, 0.70}, 1.8);
        highlight(cr, p[0] - 2, p[1] - 2.4, 1.8, 1.1, 0.6);
    }
    leaf(cr, 30, 10, -0.5, 13, {0.30, 0.62, 0.25});
}

void donut(cairo_t* cr) {
    cairo_arc(cr, 27, 28, 22, 0, 2 * M_PI);
    // The new sub-path prevents a line between the circles, and the reversed direction of the
    // inner one makes cairo's default winding rule leave the hole open.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 27, 28, 7, 2 * M_PI, 0);
    body(cr, {0.86, 0.62, 0.34});
    // Icing with a wavy rim.
    for (int i = 0; i <= 24; ++i) {
        // The radius alternates between 17.4 and 19.6, giving twelve waves. The count must stay
        // even so that the last point, i = 24, falls on the first.
        const double a = i * 2 * M_PI / 24, r = 18 + (i % 2 ? 1.6 : -0.6);
        const double x = 27 + r * std::cos(a), y = 26 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Wider than the dough's hole and centred one unit higher, it still clears that hole all round
    // (1 + 7 < 9), so a ring of dough shows inside the icing.
    cairo_arc_negative(cr, 27, 27, 9, 2 * M_PI, 0);
    body(cr, {0.98, 0.52, 0.74}, 1.6);
    const Rgb sprinkle[] = {{1, 1, 1}, {0.99, 0.86, 0.2}, {0.36, 0.82, 0.78}, {0.3, 0.48, 0.95}};
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 10; ++i) {
        // Steps of 0.63 spread ten sprinkles over just under a full turn; the varying radius and
        // the tripled angle keep them from looking regular.
        const double a = i * 0.63 + 0.2, r = 13.5 + (i % 3) * 1.2;
        const double x = 27 + r * std::cos(a), y = 26 + r * std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 2.4 * std::cos(a * 3), y + 2.4 * std::sin(a * 3));
        setColour(cr, sprinkle[i % 4]);
        cairo_stroke(cr);
    }
    highlight(cr, 17, 15, 4, 2, 0.45);
}

void cookie(cairo_t* cr) {
    for (int i = 0; i <= 40; ++i) {
        // The sine makes the edge uneven but identical on each run, with a radius between 21.2 and
        // 22.8.
        const double a = i * 2 * M_PI / 40, r = 22 + 0.8 * std::sin(i * 2.3);
        const double x = 27 + r * std::cos(a), y = 27 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    body(cr, {0.72, 0.48, 0.24});
    const double chips[][2] = {{19, 19}, {33, 16}, {37, 30}, {24, 33},
                               {15, 30}, {30, 41}, {40, 40}, {27, 24}};
    for (const auto& c : chips) {
        cairo_move_to(cr, c[0] - 2.5, c[1] + 1.5);
        cairo_line_to(cr, c[0] + 2.5, c[1] + 2);
        cairo_line_to(cr, c[0] + 0.5, c[1] - 2.5);
        cairo_close_path(cr);
        setColour(cr, {0.28, 0.15, 0.08});
        cairo_fill(cr);
    }
    highlight(cr, 17, 13, 4, 1.8, 0.35);
}

void friedEgg(cairo_t* cr) {
    cairo_move_to(cr, 10, 28);
    cairo_curve_to(cr, 4, 14, 20, 4, 30, 8);
    cairo_curve_to(cr, 44, 6, 52, 20, 46, 30);
    cairo_curve_to(cr, 50, 42, 36, 52, 26, 47);
    cairo_curve_to(cr, 14, 52, 4, 40, 10, 28);
    cairo_close_path(cr);
    body(cr, {0.97, 0.96, 0.93});
    cairo_arc(cr, 28, 28, 9, 0, 2 * M_PI);
    body(cr, {1.0, 0.70, 0.10}, 1.8);
    highlight(cr, 25, 24, 3, 1.8, 0.8);
}

void cheese(cairo_t* cr) {
    cairo_move_to(cr, 6, 40);
    cairo_line_to(cr, 44, 12);
    cairo_curve_to(cr, 49, 16, 50, 24, 49, 30);
    cairo_line_to(cr, 49, 44);
    cairo_line_to(cr, 6, 46);
    cairo_close_path(cr);
    body(cr, {0.98, 0.70, 0.36});
    const double holes[][3] = {{36, 26, 3.5}, {24, 36, 3}, {41, 39, 2.5}, {14, 42, 1.8}};
    for (const auto& h : holes) dot(cr, h[0], h[1], h[2], {0.82, 0.50, 0.20});
    // The edge between the top and the front face, drawn after the holes so that it runs across
    // the one at (41, 39).
    cairo_move_to(cr, 6, 40);
    cairo_line_to(cr, 49, 38);
    setColour(cr, {0.82, 0.50, 0.20});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    highlight(cr, 26, 25, 6, 1.5, 0.4);
}

}  // namespace

// Paints food `kind` into the square of `size` whose top left corner is (x, y). Kinds from 12 up
// wrap round, so 12 is the strawberry again; a negative kind would index before the table, as %
// keeps the sign.
void drawFood(cairo_t* cr, int kind, double x, double y, double size) {
    using Painter = void (*)(cairo_t*);
    // The order gives each food its number; the window icon asks for number 0, so moving the
    // strawberry changes the icon too.
    static const Painter painters[12] = {strawberry, carrot, banana, pear,   broccoli, iceCream,
                                         candy,      grapes, donut,  cookie, friedEgg, cheese};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Line widths scale along with the shapes: at size 27 the usual 2.2 outline is 1.1 wide. The
    // restore also drops the widths, caps and colours the painters leave set.
    cairo_scale(cr, size / 54.0, size / 54.0);
    painters[kind % 12](cr);
    cairo_restore(cr);
}

}  // namespace assetgen
