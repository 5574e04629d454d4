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
