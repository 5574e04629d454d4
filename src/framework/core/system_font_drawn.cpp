// The system font's drawings at the larger scales, made by the asset
// generator from the 1x design (`velmora_assetgen system-font`); a test
// draws them again and compares.
#include <iterator>

#include "framework/core/system_font.h"

namespace qf::systemfont {
namespace {

// The printable codes, then the hollow box of every other code.
constexpr int kFirst = 32;
constexpr int kGlyphs = 96;

constexpr std::uint32_t k2x[] = {
#include "framework/core/system_font_2x.inc"
};
constexpr std::uint32_t k3x[] = {
#include "framework/core/system_font_3x.inc"
};
constexpr std::uint32_t k4x[] = {
#include "framework/core/system_font_4x.inc"
};
static_assert(std::size(k2x) == kGlyphs * kGlyphHeight * 2, "2x: every glyph");
static_assert(std::size(k3x) == kGlyphs * kGlyphHeight * 3, "3x: every glyph");
static_assert(std::size(k4x) == kGlyphs * kGlyphHeight * 4, "4x: every glyph");

}  // namespace

const std::uint32_t* drawnGlyph(unsigned char code, int scale) {
    const int index = code >= kFirst && code < kFirst + kGlyphs - 1 ? code - kFirst : kGlyphs - 1;
    const std::size_t at = static_cast<std::size_t>(index) * kGlyphHeight * scale;
    switch (scale) {
        case 2:
            return k2x + at;
        case 3:
            return k3x + at;
        case 4:
            return k4x + at;
        default:
            return nullptr;
    }
}

}  // namespace qf::systemfont
