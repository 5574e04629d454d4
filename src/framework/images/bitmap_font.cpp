/*
 * Draws and measures UTF-8 text with glyphs cut from one strip picture. The constructor turns the
 * strip's top row into a table of columns and widths, and both measuring and drawing look
 * characters up there through shownGlyph, so the two agree on widths. Drawing first measures the
 * whole text to fix where its right end falls, then works back from there to the start. The handle
 * classes forward to the implementation and do nothing, or return 0, without one.
 */
#include "framework/images/bitmap_font.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "framework/core/dd_surface.h"
#include "framework/core/qf_string.h"
#include "framework/images/bitmap.h"
#include "framework/images/glyph_set.h"
#include "framework/platform/utf8.h"

namespace {

// Left and top have no constant because neither moves the text from the box's corner.
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignMiddle = 4;
constexpr int kAlignBottom = 5;
constexpr unsigned char kCursorCharacter = 95;

const QF_BitmapFontI::Glyph kNoGlyph{};

// The result is a length in bytes, which is what the UTF-8 stepping below needs; a null string or
// null text gives 0.
int characterCount(const QF_String* text) {
    return text && text->getText() ? std::max(0, text->getLength() - 1) : 0;
}

int toInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

QF_BitmapFontI::QF_BitmapFontI(QF_BitmapI* strip) : strip_(strip) {
    if (!strip_) return;
    glyphHeight_ = strip_->height();
    const int width = strip_->width();
    if (width <= 0) return;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width), 0);
    // Palette strips are compared by index, so the marker needs an index of its own, not a colour
    // of its own.
    if (strip_->isPaletteBitmap()) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t index = 0;
            strip_->pixelIndexAt(x, 0, &index);
            row[x] = index;
        }
    } else {
        strip_->readRow(0, row.data());
    }
    // A strip of the first layout ends after Latin-1; the places after it
    // stay empty.
    const std::uint32_t marker = row[0];
    const auto places = static_cast<std::size_t>(qf::glyphs::count());
    glyphs_.reserve(places);
    // Each marker column opens a glyph and the columns up to the next marker widen it: a row M a a
    // M b gives column 1, width 2, then column 4, width 1. Column 0 matches by definition, so
    // back() has a glyph to widen. Starting at x + 1 keeps the marker column out of what is drawn.
    for (int x = 0; x < width; ++x) {
        if (row[x] == marker) {
            if (glyphs_.size() == places) break;
            glyphs_.push_back(Glyph{x + 1, 0});
        } else {
            ++glyphs_.back().width;
        }
    }
    glyphs_.resize(places);
}

const QF_BitmapFontI::Glyph& QF_BitmapFontI::glyph(std::uint32_t code) const {
    const int index = qf::glyphs::indexOf(code);
    if (index < 0 || static_cast<std::size_t>(index) >= glyphs_.size()) return kNoGlyph;
    return glyphs_[static_cast<std::size_t>(index)];
}

const QF_BitmapFontI::Glyph& QF_BitmapFontI::shownGlyph(std::uint32_t code) const {
    const Glyph& g = glyph(code);
    // Control characters stay 0 wide instead of turning into '?'. If the strip lacks '?' as well,
    // the result is empty too.
    return g.width > 0 || code < 32 ? g : glyph('?');
}

std::int64_t QF_BitmapFontI::measure(const char* text, int count) const {
    std::int64_t total = 0;
    const auto length = static_cast<std::size_t>(std::max(count, 0));
    for (std::size_t at = 0; at < length;) {
        std::uint32_t code = 0;
        at += qf::utf8::next(text, length, at, code);
        total += spacing_ + shownGlyph(code).width;
    }
    return total;
}

int QF_BitmapFontI::measureText(const QF_String* text, int count) const {
    if (count <= 0 || !text) return 0;
    // Limiting count to the text's own length keeps measure from reading past the end, or from a
    // null pointer.
    return toInt(measure(text->getText(), std::min(count, characterCount(text))));
}

void QF_BitmapFontI::drawText(QF_ddSurface* target, int x, int y, int boxWidth, int boxHeight,
                              const QF_String* text, int horizontalAlign, int verticalAlign,
                              int paletteIndex, bool cursor) {
    if (!text || !strip_ || !target) return;
    const char* chars = text->getText();
    const int count = characterCount(text);
    const std::int64_t left = x;
    const std::int64_t right = std::int64_t{x} + boxWidth;
    const std::int64_t textWidth = measure(chars, count);
    std::int64_t px = x;
    std::int64_t py = y;
    if (horizontalAlign == kAlignRight) px += boxWidth - textWidth;
    // A text wider than the box makes the offset negative; the end computed below then decides the
    // position.
    if (horizontalAlign == kAlignCentre) px += (boxWidth - textWidth) >> 1;
    if (verticalAlign == kAlignBottom) py += boxHeight - glyphHeight_;
    if (verticalAlign == kAlignMiddle) py += (std::int64_t{boxHeight} - glyphHeight_) >> 1;

    // Text longer than the box keeps its end visible and loses its start;
    // the cursor after it stays whole inside the box, so an entry's text
    // scrolls as it grows.
    const std::int64_t leftClip = left + 1;
    const std::int64_t cursorWidth = cursor ? glyph(kCursorCharacter).width : 0;
    std::int64_t end = px + textWidth;
    // Two columns stay free at the right, even without a cursor, so right-aligned text ends 2
    // before the edge. With x 0, box width 100, text 120 and cursor 8, end becomes 90: the cursor
    // covers 90 to 97 and the text would start at -30, where the clipping below cuts it.
    if (end + cursorWidth + 2 > right) end = right - 2 - cursorWidth;

    auto drawGlyph = [&](const Glyph& g, std::int64_t at, std::int64_t dropped,
                         std::int64_t width) {
        strip_->draw(target, toInt(at), toInt(py), toInt(g.column + dropped), 0, toInt(width),
                     glyphHeight_, paletteIndex);
    };
    if (cursor && end < right) {
        const Glyph& g = glyph(kCursorCharacter);
        const std::int64_t width = std::min<std::int64_t>(g.width, right - end);
        if (width > 0) drawGlyph(g, end, 0, width);
    }
    // From the last character to the first, so that overlapping glyphs
    // lie over their right-hand neighbours.
    std::int64_t edge = end;
    // Stepping back a character at a time: no copy of the text per frame.
    for (auto at = static_cast<std::size_t>(count); at > 0;) {
        const std::size_t start = qf::utf8::previous(chars, at);
        std::uint32_t code = 0;
        qf::utf8::next(chars, at, start, code);
        at = start;
        const Glyph& g = shownGlyph(code);
        // Spacing lies to the right of a glyph, as measure counts it: with edge 90, spacing 1 and
        // width 8 the glyph starts at 81, which is the next edge. Negative spacing makes glyphs
        // overlap.
        const std::int64_t glyphLeft = edge - spacing_ - g.width;
        // The width check is needed because the strip's draw takes width 0 as its full size, so an
        // empty glyph would paint the whole strip.
        if (g.width > 0 && edge <= right) {
            if (glyphLeft < leftClip) {
                const std::int64_t dropped = leftClip - glyphLeft;
                // A glyph cut by the left edge loses its first columns: at -4 with width 8 and
                // leftClip 1, 5 are dropped and 3 are drawn at 1. One wholly outside is skipped.
                if (dropped < g.width) drawGlyph(g, leftClip, dropped, g.width - dropped);
            } else {
                drawGlyph(g, glyphLeft, 0, g.width);
            }
        }
        edge = glyphLeft;
    }
}

QF_Font::~QF_Font() { delete getImplementation(); }

QF_BitmapFont::QF_BitmapFont(QF_StaticBitmap* strip) {
    // The font keeps a bare pointer to the strip's implementation, so the strip must outlive the
    // font.
    if (auto* bitmap = implOf<QF_BitmapI>(strip)) attachImplementation(new QF_BitmapFontI(bitmap));
}

void QF_BitmapFont::setSpacing(int spacing) {
    if (font()) font()->setSpacing(spacing);
}

int QF_BitmapFont::spacing() const { return font() ? font()->spacing() : 0; }

int QF_BitmapFont::measureText(const QF_String* text, int count) const {
    return font() ? font()->measureText(text, count) : 0;
}

void QF_BitmapFont::drawText(QF_ddSurface* target, int x, int y, int boxWidth, int boxHeight,
                             const QF_String* text, int horizontalAlign, int verticalAlign,
                             int paletteIndex, bool cursor) {
    if (font()) {
        font()->drawText(target, x, y, boxWidth, boxHeight, text, horizontalAlign, verticalAlign,
                         paletteIndex, cursor);
    }
}

void drawBoxText(QF_ddSurface* surface, int x, int y, int boxWidth, int boxHeight,
                 const QF_String* text, QF_BitmapFontI* font, const QF_Colour& colour,
                 std::uint32_t unusedPixel, int horizontalAlign, int verticalAlign,
                 int paletteIndex, bool cursor) {
    if (font) {
        font->drawText(surface, x, y, boxWidth, boxHeight, text, horizontalAlign, verticalAlign,
                       paletteIndex, cursor);
        return;
    }
    // Only this path uses colour and unusedPixel, and paletteIndex has no effect here; surface
    // must not be null.
    surface->drawText(x, y, boxWidth, boxHeight, text, colour, unusedPixel, horizontalAlign,
                      verticalAlign, cursor);
}
