// A cairo drawing surface for one picture, and its conversion into the
// framework's images: 24-bit pictures, with the colour key where the
// drawing left the canvas transparent.
#pragma once

#include <cairo.h>

#include <memory>

#include "framework/core/rect.h"
#include "framework/images/image.h"

namespace assetgen {

// The key colour of every keyed true-colour picture.
inline constexpr QF_Colour kKey{255, 0, 255, 0};

struct Rgb {
    double r, g, b;
};

// The scale pictures are drawn at: every Canvas made while it is set has
// that many pixels for each of its picture's pixels, and its cairo context
// draws in the picture's own units. 1 by default.
void setDrawScale(int scale);
int drawScale();

class Canvas {
public:
    // A picture `width` by `height` in the picture's units, drawn at the
    // scale set now.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // The size in pixels drawn: the picture's times the scale.
    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }
    // Writes one opaque drawn pixel, or a transparent one when `colour` is
    // null.
    void setPixel(int x, int y, const Rgb* colour);

    // Opaque picture: transparent pixels come out black.
    std::unique_ptr<QF_StaticImageI> opaqueImage() const;
    // Keyed picture: pixels less than half covered become the key; the rest
    // are laid over `edge`, so anti-aliased rims darken toward the outline
    // instead of showing a halo of the key.
    std::unique_ptr<QF_StaticImageI> keyedImage(Rgb edge) const;

private:
    std::unique_ptr<QF_StaticImageI> toImage(bool keyed, Rgb edge) const;

    int scale_;
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Drawing helpers shared by the pictures.
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A vertical gradient from `top` to `bottom` over [y0, y1].
cairo_pattern_t* verticalGradient(double y0, double y1, Rgb top, Rgb bottom);
// Fills the current path with a vertical gradient, keeping the path.
void fillGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);

}  // namespace assetgen
