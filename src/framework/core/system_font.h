// The built-in fixed "system font" for text drawn without a bitmap font:
// 5 by 9 glyphs (caps 7 high, descenders 2) in 7 by 12 cells, for the
// printable ASCII codes; every other code shows as a hollow box.
#pragma once

#include <cstdint>

namespace qf::systemfont {

constexpr int kCellWidth = 7;
constexpr int kCellHeight = 12;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 9;
// Where a glyph sits inside its cell.
constexpr int kGlyphLeft = 1;
constexpr int kGlyphTop = 2;

// Rows of the glyph for `code`, kGlyphHeight of them, bit 4 the leftmost
// pixel.
const std::uint8_t* glyph(unsigned char code);

// The glyph for `code` drawn at `scale` (2, 3 or 4): kGlyphHeight * scale
// rows of kGlyphWidth * scale pixels, the leftmost the row's highest bit.
// Null at a scale the font has no drawing of: it is enlarged there.
const std::uint32_t* drawnGlyph(unsigned char code, int scale);

// Size of the first `count` bytes of `text` (the font is fixed, so only
// the count matters for the width).
int textWidth(int count);
inline int textHeight(int count) { return count > 0 ? kCellHeight : 0; }

}  // namespace qf::systemfont
