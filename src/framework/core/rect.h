// Rectangles of the framework core: right and bottom are exclusive.
#pragma once

#include <cstdint>

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    bool operator==(const RECT&) const = default;
};

// The parts of `r` outside `hole` into `out`: at most four rectangles that
// never overlap (bands above and below, then the sides). Returns how many.
inline int partsOutside(const RECT& r, const RECT& hole, RECT out[4]) {
    const bool apart = hole.left >= r.right || hole.right <= r.left || hole.top >= r.bottom ||
                       hole.bottom <= r.top || hole.empty();
    if (apart) {
        out[0] = r;
        return r.empty() ? 0 : 1;
    }
    int n = 0;
    const std::int32_t top = hole.top > r.top ? hole.top : r.top;
    const std::int32_t bottom = hole.bottom < r.bottom ? hole.bottom : r.bottom;
    if (top > r.top) out[n++] = RECT{r.left, r.top, r.right, top};
    if (bottom < r.bottom) out[n++] = RECT{r.left, bottom, r.right, r.bottom};
    if (hole.left > r.left) out[n++] = RECT{r.left, top, hole.left, bottom};
    if (hole.right < r.right) out[n++] = RECT{hole.right, top, r.right, bottom};
    return n;
}

// Four bytes in the order blue, green, red, reserved.
struct QF_Colour {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    static QF_Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return QF_Colour{b, g, r, 0};
    }
    // The same bytes read as 0x00RRGGBB.
    std::uint32_t value() const {
        return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
               blue;
    }
    bool operator==(const QF_Colour&) const = default;
};
