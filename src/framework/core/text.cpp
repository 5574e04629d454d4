// Text in the built-in system font, placed by its own measure and clipped
// only by the surface. Alignments: horizontal 0 left, 1 centre, 2 right; vertical 3
// top, 4 middle, 5 bottom. With the cursor flag the last character (the
// cursor) is left out of the measure.
#include <algorithm>
#include <cstring>

#include "framework/core/dd_surface.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/pixel_format.h"
#include "framework/core/qf_string.h"
#include "framework/core/system_font.h"

namespace sf = qf::systemfont;

namespace {

enum : int { kLeft = 0, kCentre = 1, kRight = 2, kTop = 3, kMiddle = 4, kBottom = 5 };

// Rounds toward minus infinity, as a centred box narrower than its text
// needs.
std::int64_t halfDown(std::int64_t value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// The unit (x, y) of a surface of `scale` pixels a unit.
void putPixel(std::uint8_t* pixels, int pitch, std::int64_t x, std::int64_t y, int bytes, int scale,
              std::uint32_t pixel) {
    for (int sy = 0; sy < scale; ++sy) {
        std::uint8_t* p = pixels + static_cast<std::size_t>(y * scale + sy) * pitch +
                          static_cast<std::size_t>(x * scale) * bytes;
        for (int sx = 0; sx < scale; ++sx)
            for (int b = 0; b < bytes; ++b) *p++ = static_cast<std::uint8_t>(pixel >> (8 * b));
    }
}

// The glyph drawn at the surface's scale, pixel by pixel, inside the
// pixels of the units of `clip`.
void drawDrawnGlyph(std::uint8_t* pixels, int pitch, int bytes, int scale, const RECT& clip,
                    std::int64_t left, std::int64_t top, const std::uint32_t* rows,
                    std::uint32_t pixel) {
    const int width = sf::kGlyphWidth * scale;
    for (int r = 0; r < sf::kGlyphHeight * scale; ++r) {
        const std::int64_t py = top * scale + r;
        if (py < std::int64_t{clip.top} * scale || py >= std::int64_t{clip.bottom} * scale ||
            !rows[r])
            continue;
        std::uint8_t* line = pixels + static_cast<std::size_t>(py) * pitch;
        for (int c = 0; c < width; ++c) {
            const std::int64_t px = left * scale + c;
            if (px < std::int64_t{clip.left} * scale || px >= std::int64_t{clip.right} * scale)
                continue;
            if (!(rows[r] & (1u << (width - 1 - c)))) continue;
            std::uint8_t* p = line + static_cast<std::size_t>(px) * bytes;
            for (int b = 0; b < bytes; ++b) *p++ = static_cast<std::uint8_t>(pixel >> (8 * b));
        }
    }
}

// One character cell whose glyph's left column is `left`, drawn only
// inside `clip` (which lies on the surface): at a larger scale from the
// font's drawing of that scale, else its 1x pixels enlarged.
void drawGlyph(std::uint8_t* pixels, int pitch, int bytes, int scale, const RECT& clip,
               std::int64_t left, std::int64_t y, unsigned char code, std::uint32_t pixel) {
    if (scale > 1) {
        if (const std::uint32_t* drawn = sf::drawnGlyph(code, scale)) {
            drawDrawnGlyph(pixels, pitch, bytes, scale, clip, left, y + sf::kGlyphTop, drawn,
                           pixel);
            return;
        }
    }
    const std::uint8_t* rows = sf::glyph(code);
    for (int r = 0; r < sf::kGlyphHeight; ++r) {
        const std::int64_t py = y + sf::kGlyphTop + r;
        if (py < clip.top || py >= clip.bottom || !rows[r]) continue;
        for (int c = 0; c < sf::kGlyphWidth; ++c) {
            const std::int64_t px = left + c;
            if (px < clip.left || px >= clip.right) continue;
            if (rows[r] & (1u << (sf::kGlyphWidth - 1 - c))) {
                putPixel(pixels, pitch, px, py, bytes, scale, pixel);
            }
        }
    }
}

// A glyph kept for the end of the frame: dst holds its left column and the
// text's top, value the pixel, flags the character.
void replayGlyph(const qf::frame::DrawOp& op, QF_ddSurface* target, const RECT& clip) {
    int pitch = 0;
    std::uint8_t* pixels = target->lock(&pitch);
    if (!pixels) return;
    drawGlyph(pixels, pitch, target->getPixelFormat().bytesPerPixel(), target->getScale(), clip,
              op.dst.left, op.dst.top, static_cast<unsigned char>(op.flags), op.value);
    target->unlock();
}

const char kSystemFont = 0;  // the source kept glyphs name

void drawSystemText(QF_ddSurface* surface, std::int64_t x, std::int64_t y, const char* text,
                    int count, std::uint32_t pixel) {
    // An empty text leaves the pixels alone, so the surface is not locked.
    if (count <= 0) return;
    const int width = surface->getWidth();
    const int height = surface->getHeight();
    const RECT whole{0, 0, width, height};
    if (surface->isRecording()) {
        // Glyphs off the surface are never kept, so their places fit in 32 bits.
        bool kept = true;
        for (int i = 0; i < count; ++i) {
            const std::int64_t left =
                x + static_cast<std::int64_t>(i) * sf::kCellWidth + sf::kGlyphLeft;
            const std::int64_t top = y + sf::kGlyphTop;
            if (left >= width) break;
            if (left + sf::kGlyphWidth <= 0 || top >= height || top + sf::kGlyphHeight <= 0)
                continue;
            qf::frame::DrawOp op;
            op.kind = qf::frame::DrawOp::Kind::External;
            op.dst = RECT{static_cast<std::int32_t>(left), static_cast<std::int32_t>(y), 0, 0};
            op.source = &kSystemFont;
            op.value = pixel;
            op.flags = static_cast<unsigned char>(text[i]);
            op.replay = &replayGlyph;
            const RECT written{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                               static_cast<std::int32_t>(left + sf::kGlyphWidth),
                               static_cast<std::int32_t>(top + sf::kGlyphHeight)};
            if (!surface->recordExternal(op, written)) {
                kept = false;
                break;
            }
        }
        if (kept) return;
    }
    int pitch = 0;
    std::uint8_t* pixels = surface->lock(&pitch);
    if (!pixels) return;
    const int bytes = surface->getPixelFormat().bytesPerPixel();
    for (int i = 0; i < count; ++i) {
        const std::int64_t left =
            x + static_cast<std::int64_t>(i) * sf::kCellWidth + sf::kGlyphLeft;
        if (left >= width) break;
        if (left + sf::kGlyphWidth <= 0) continue;
        drawGlyph(pixels, pitch, bytes, surface->getScale(), whole, left, y,
                  static_cast<unsigned char>(text[i]), pixel);
    }
    surface->unlock();
}

}  // namespace

void QF_ddSurface::drawText(int x, int y, int boxWidth, int boxHeight, const QF_String* text,
                            const QF_Colour& colour, std::uint32_t, int horizontalAlign,
                            int verticalAlign, bool cursor) {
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
