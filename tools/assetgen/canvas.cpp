/*
 * Keeps a cairo surface in real pixels while callers draw in picture units, and copies the result
 * into a 24-bit image. Both kinds of image come from toImage, which either lets transparency fall
 * to black or replaces it with the key and an edge colour. The draw scale is shared by the whole
 * program but read only when a Canvas is made. The path and colour helpers are independent of
 * Canvas and work on the cairo context they are given.
 */
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
int scaleNow = 1;
}  // namespace

void setDrawScale(int scale) { scaleNow = scale; }
int drawScale() { return scaleNow; }

// The members are initialised in the order they are declared, and the surface needs the sizes just
// as the context needs the surface. At scale 2, a 24 by 24 picture gets 48 by 48 pixels; changing
// the scale later leaves this canvas alone.
Canvas::Canvas(int width, int height)
    : scale_(scaleNow),
      width_(width * scaleNow),
      height_(height * scaleNow),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {
    if (scale_ != 1) cairo_scale(cr_, scale_, scale_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Coordinates are real pixels, not picture units, and those outside the canvas are ignored.
void Canvas::setPixel(int x, int y, const Rgb* colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // cairo must finish its pending drawing before the memory is touched, and be told of the
    // change afterwards, or either side could work with old pixels.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    auto* p =
        reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_)) + x;
    auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v * 255), 0L, 255L));
    };
    *p = colour ? 0xFF000000u | byte(colour->r) << 16 | byte(colour->g) << 8 | byte(colour->b) : 0;
    cairo_surface_mark_dirty(surface_);
}

std::unique_ptr<QF_StaticImageI> Canvas::opaqueImage() const { return toImage(false, {0, 0, 0}); }

std::unique_ptr<QF_StaticImageI> Canvas::keyedImage(Rgb edge) const {
    auto image = toImage(true, edge);
    // This must be the same colour that toImage writes, or the key would show as a drawn colour.
    image->setColourKeyColour(kKey);
    return image;
}

std::unique_ptr<QF_StaticImageI> Canvas::toImage(bool keyed, Rgb edge) const {
    cairo_surface_flush(surface_);
    BITMAPINFOHEADER h;
    h.biWidth = width_;
    h.biHeight = -height_;  // top row first, as cairo keeps it
    h.biBitCount = 24;
    auto dib = std::make_unique<DIB_Section>(h, nullptr, nullptr, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const double edgeByte[3] = {edge.b * 255.0, edge.g * 255.0, edge.r * 255.0};
    for (int y = 0; y < height_; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t* dst = dib->row(y);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = src[x];
            const int a = static_cast<int>(p >> 24);
            std::uint8_t* out = dst + 3 * x;
            // Here the alpha is all or nothing: 127 becomes the key, 128 is kept as a drawn pixel.
            if (keyed && a < 128) {
                out[0] = kKey.blue;
                out[1] = kKey.green;
                out[2] = kKey.red;
                continue;
            }
            // Premultiplied channels: what is missing of full cover is made
            // up with the edge colour (black for opaque pictures).
            const double rest = (255 - a) / 255.0;
            // Blue, green, red: the order of the bytes in the picture, and of the pixel's bits
            // from the lowest up. A channel of 200 at alpha 200 over an edge value of 51 gives 200
            // + 55 / 255 * 51 = 211.
            for (int c = 0; c < 3; ++c) {
                const double v =
                    static_cast<double>((p >> (8 * c)) & 0xFF) + (keyed ? rest * edgeByte[c] : 0.0);
                out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
            // A drawn pixel never reads as the key.
            if (keyed && out[0] == kKey.blue && out[1] == kKey.green && out[2] == kKey.red)
                out[1] = 1;
        }
    }
    return std::make_unique<QF_StaticImageI>(std::move(dib));
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Only adds to the path; the caller fills or strokes it. The radius is cut to half the shorter
// side, so 140 by 15.12 with radius 8 gets 7.56 and the arcs never overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double r = std::min({radius, w / 2, h / 2});
    // Keeps cairo from drawing a line from the current point to the first arc. The arcs' ends are
    // joined by straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The caller owns the pattern and must destroy it.
cairo_pattern_t* verticalGradient(double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    return p;
}

// The gradient stays the context's source afterwards, so set a new colour before stroking the kept
// path.
void fillGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = verticalGradient(y0, y1, top, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference, so only ours is given up here.
    cairo_pattern_destroy(p);
}

// t is not clamped: 0 gives a, 1 gives b, and 0.25 between 0.2 and 0.6 gives 0.3.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

}  // namespace assetgen
