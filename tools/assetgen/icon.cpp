/*
 * Draws a food on a rounded tile and stores the result as two picture files. The drawing is laid
 * out in fixed units and scaled to the size asked for, while the writer renders it once and takes
 * both files from the same pixels. The PNG goes first, so if it fails the BMP is not touched,
 * whereas a failed BMP leaves the new PNG behind.
 */
#include "tools/assetgen/icon.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/le_bytes.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

constexpr int kSize = 64;

}  // namespace

void drawIconArt(cairo_t* cr, double size) {
    cairo_save(cr);
    // Drawn on a 64-unit square, the window icon's own size.
    cairo_scale(cr, size / kSize, size / kSize);
    roundedRect(cr, 2, 2, 60, 60, 16);
    fillGradient(cr, 2, 62, style::kHoney, style::kCaramel);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawFood(cr, 0, 6, 5, 54);
    cairo_restore(cr);
}

bool writeIcon(const std::string& pngPath, const std::string& bmpPath) {
    Canvas c(kSize, kSize);
    drawIconArt(c.cr(), kSize);
    if (cairo_surface_write_to_png(c.surface(), pngPath.c_str()) != CAIRO_STATUS_SUCCESS)
        return false;

    // A 32-bit BMP with straight alpha, bottom row first: what the window
    // icon call takes, readable without an image library.
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    std::vector<std::uint8_t> b;
    const std::uint32_t pixelBytes = kSize * kSize * 4;
    b.push_back('B');
    b.push_back('M');
    put32(b, 14 + 40 + pixelBytes);
    put32(b, 0);
    put32(b, 14 + 40);
    put32(b, 40);
    // A positive height means bottom row first, which the loop below must match.
    put32(b, kSize);
    put32(b, kSize);
    put16(b, 1);
    put16(b, 32);
    put32(b, 0);  // BI_RGB
    put32(b, pixelBytes);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = kSize - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kSize; ++x) {
            const std::uint32_t p = row[x];
            // Cairo's colours are premultiplied, so each is divided by alpha: 64 at alpha 128
            // becomes 127. Clear pixels become 0, avoiding a division by zero.
            const std::uint32_t a = p >> 24;
            for (int ch = 0; ch < 3; ++ch) {
                const std::uint32_t v = (p >> (8 * ch)) & 0xFF;
                b.push_back(
                    static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, v * 255 / a) : 0));
            }
            b.push_back(static_cast<std::uint8_t>(a));
        }
    }
    std::FILE* f = std::fopen(bmpPath.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // Closes the file even after a short write, and counts a failed final flush as failure.
    return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
