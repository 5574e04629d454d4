// A 24-bit picture whose every pixel comes from `paint(x, y)` as 0xRRGGBB:
// the one way tests make pictures to draw.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/images/dib_section.h"
#include "framework/images/image.h"

namespace velmora::test {

template <class Paint>
std::unique_ptr<QF_StaticImageI> paintedPicture(int width, int height, Paint paint) {
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = 24;
    auto dib = std::make_unique<DIB_Section>(header, nullptr, nullptr, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = dib->row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = paint(x, y);
            row[3 * x] = static_cast<std::uint8_t>(v);
            row[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
        }
    }
    return std::make_unique<QF_StaticImageI>(std::move(dib));
}

inline std::uint32_t rgbValue(const QF_Colour& c) {
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

}  // namespace velmora::test
