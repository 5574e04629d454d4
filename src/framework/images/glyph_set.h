// The characters of a glyph strip, in the strip's order: Latin-1's codes
// 32 to 255 first (the strips' first layout, still read as it was), then
// the ranges below: Latin Extended-A (Polish, Czech, Hungarian, Œ, Ÿ...),
// Cyrillic (Russian) and the typographic quotes and dashes. The asset
// generator draws them in this order and the fonts read them so.
#pragma once

#include <cstdint>

namespace qf::glyphs {

struct Range {
    std::uint32_t first, last;
};

inline constexpr Range kRanges[] = {
    {32, 255},        {0x100, 0x17F},   {0x400, 0x45F},   {0x1E9E, 0x1E9E}, {0x2013, 0x2014},
    {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2026, 0x2026}, {0x20AC, 0x20AC},
};

// Where `code` stands in a strip, or -1 when it has no place there.
constexpr int indexOf(std::uint32_t code) {
    int base = 0;
    for (const Range& r : kRanges) {
        if (code >= r.first && code <= r.last) return base + static_cast<int>(code - r.first);
        base += static_cast<int>(r.last - r.first + 1);
    }
    return -1;
}

// Every place of a strip.
constexpr int count() {
    int n = 0;
    for (const Range& r : kRanges) n += static_cast<int>(r.last - r.first + 1);
    return n;
}

// The character at place `index` (0 <= index < count()).
constexpr std::uint32_t codeAt(int index) {
    for (const Range& r : kRanges) {
        const int size = static_cast<int>(r.last - r.first + 1);
        if (index < size) return r.first + static_cast<std::uint32_t>(index);
        index -= size;
    }
    return 0;
}

}  // namespace qf::glyphs
