// Fonts drawn from a glyph strip picture: all glyphs side by side in one
// bitmap, whose top row marks where each glyph begins, in the order of
// glyph_set.h. Text is UTF-8 (a byte outside any sequence reads as
// Latin-1); a character the strip lacks is drawn as '?'.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/object.h"
#include "framework/core/rect.h"

class QF_BitmapI;
class QF_ddSurface;
class QF_StaticBitmap;
class QF_String;

class QF_FontI : public QF_Implementation {};

class QF_BitmapFontI : public QF_FontI {
public:
    struct Glyph {
        std::int32_t column = 0;  // strip x where the glyph starts
        std::int32_t width = 0;
    };

    // A font without strip: it measures every glyph as 0 wide and draws
    // nothing.
    QF_BitmapFontI() = default;
    // Reads the strip's top row into the glyph table; the strip stays the
    // caller's.
    explicit QF_BitmapFontI(QF_BitmapI* strip);

    // Draws the whole string in the box at (x, y): horizontal alignment 0
    // left, 1 centre, 2 right; vertical 3 top, 4 middle, 5 bottom. Nothing
    // is drawn for a null string.
    virtual void drawText(QF_ddSurface* target, int x, int y, int boxWidth, int boxHeight,
                          const QF_String* text, int horizontalAlign, int verticalAlign,
                          int paletteIndex, bool cursor);
    // The width of the characters that start in the first `count` bytes,
    // spacing included.
    int measureText(const QF_String* text, int count) const;

    int spacing() const { return spacing_; }
    void setSpacing(int spacing) { spacing_ = spacing; }
    int glyphHeight() const { return glyphHeight_; }
    // The strip's glyph of character `code`; an empty one (0 wide) for a
    // control character or one the strip lacks.
    const Glyph& glyph(std::uint32_t code) const;
    // The glyph text shows for `code`: '?' where the strip has none.
    const Glyph& shownGlyph(std::uint32_t code) const;

private:
    std::int64_t measure(const char* text, int count) const;

    QF_BitmapI* strip_ = nullptr;
    std::int32_t spacing_ = 0;
    std::vector<Glyph> glyphs_;
    std::int32_t glyphHeight_ = 0;
};

class QF_Font : public QF_Object {
public:
    ~QF_Font() override;
};

class QF_BitmapFont : public QF_Font {
public:
    // Without a bitmap implementation the font has none either.
    explicit QF_BitmapFont(QF_StaticBitmap* strip);

    void setSpacing(int spacing);
    int spacing() const;
    int measureText(const QF_String* text, int count) const;
    void drawText(QF_ddSurface* target, int x, int y, int boxWidth, int boxHeight,
                  const QF_String* text, int horizontalAlign, int verticalAlign, int paletteIndex,
                  bool cursor);
    QF_BitmapFontI* font() const { return implOf<QF_BitmapFontI>(this); }
};

// Text in a box: drawn by `font` when one is given, else in the surface's
// built-in system font in `colour` (a font keeps its own colours).
void drawBoxText(QF_ddSurface* surface, int x, int y, int boxWidth, int boxHeight,
                 const QF_String* text, QF_BitmapFontI* font, const QF_Colour& colour,
                 std::uint32_t unusedPixel, int horizontalAlign, int verticalAlign,
                 int paletteIndex, bool cursor);
