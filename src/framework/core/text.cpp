// Text output: a bitmap font draws when one is given; otherwise the
// built-in system font, placed by its own measure and clipped only by the
// surface. Alignments: horizontal 0 left, 1 centre, 2 right; vertical 3
// top, 4 middle, 5 bottom. With the cursor flag the last character (the
// cursor) is left out of the measure.
#include <algorithm>
#include <cstring>

#include "framework/core/dd_surface.h"
#include "framework/core/pixel_format.h"
#include "framework/core/qf_string.h"
#include "framework/core/system_font.h"
#include "framework/images/bitmap_font.h"

namespace sf = qf::systemfont;

namespace {

enum : int { kLeft = 0, kCentre = 1, kRight = 2, kTop = 3, kMiddle = 4, kBottom = 5 };

// Rounds toward minus infinity, as a centred box narrower than its text
// needs.
std::int64_t halfDown(std::int64_t value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

void putPixel(std::uint8_t* row, int x, int bytes, std::uint32_t pixel) {
    std::uint8_t* p = row + static_cast<std::size_t>(x) * bytes;
    for (int b = 0; b < bytes; ++b) p[b] = static_cast<std::uint8_t>(pixel >> (8 * b));
}

void drawSystemText(QF_ddSurface* surface, std::int64_t x, std::int64_t y, const char* text,
                    int count, std::uint32_t pixel) {
    // An empty text leaves the pixels alone, so the surface is not locked.
    if (count <= 0) return;
    int pitch = 0;
    std::uint8_t* pixels = surface->lock(&pitch);
    if (!pixels) return;
    const int bytes = surface->getPixelFormat().bytesPerPixel();
    const int width = surface->getWidth();
    const int height = surface->getHeight();
    for (int i = 0; i < count; ++i) {
        const std::int64_t left =
            x + static_cast<std::int64_t>(i) * sf::kCellWidth + sf::kGlyphLeft;
        if (left >= width) break;
        if (left + sf::kGlyphWidth <= 0) continue;
        const std::uint8_t* rows = sf::glyph(static_cast<unsigned char>(text[i]));
        for (int r = 0; r < sf::kGlyphHeight; ++r) {
            const std::int64_t py = y + sf::kGlyphTop + r;
            if (py < 0 || py >= height || !rows[r]) continue;
            std::uint8_t* line = pixels + static_cast<std::size_t>(py) * pitch;
            for (int c = 0; c < sf::kGlyphWidth; ++c) {
                const std::int64_t px = left + c;
                if (px < 0 || px >= width) continue;
                if (rows[r] & (1u << (sf::kGlyphWidth - 1 - c))) {
                    putPixel(line, static_cast<int>(px), bytes, pixel);
                }
            }
        }
    }
    surface->unlock();
}

}  // namespace

void QF_ddSurface::drawText(int x, int y, int boxWidth, int boxHeight, const QF_String* text,
                            QF_BitmapFontI* font, const QF_Colour& colour, std::uint32_t,
                            int horizontalAlign, int verticalAlign, int paletteIndex, bool cursor) {
    if (font) {
        font->drawText(this, x, y, boxWidth, boxHeight, text, horizontalAlign, verticalAlign,
                       paletteIndex, cursor);
        return;
    }
    if (!text || isLost()) return;
    const int count = std::max(0, text->getLength() - 1);
    std::int64_t left = x;
    std::int64_t top = y;
    if (horizontalAlign != kLeft || verticalAlign != kTop) {
        const int reference = sf::textHeight(2);  // "Xj"
        const int measured = cursor && count >= 2 ? count - 1 : count;
        const std::int64_t textWidth = sf::textWidth(measured);
        const std::int64_t textHeight = std::max(sf::textHeight(measured), reference);
        if (horizontalAlign == kRight) left += boxWidth - textWidth;
        if (horizontalAlign == kCentre) left += halfDown(boxWidth - textWidth);
        if (verticalAlign == kBottom) top += boxHeight - textHeight;
        if (verticalAlign == kMiddle) top += halfDown(boxHeight - textHeight);
    }
    drawSystemText(this, left, top, text->getText(), count,
                   qf::pixels::fromColour(getPixelFormat(), colour));
}
