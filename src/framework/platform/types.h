// The plain values the platform layer and the framework's pixels share: a
// window's id, a pixel's layout, a rectangle of a frame. Headers that need
// only these include this, not the whole interface (platform.h).
#pragma once

#include <cstdint>

namespace qf::platform {

// Opaque id of a top-level window; 0 means none.
using WindowId = std::uint32_t;

// Layout of one pixel in memory (little-endian words of bitsPerPixel bits).
struct PixelFormat {
    int bitsPerPixel = 32;
    std::uint32_t redMask = 0x00FF0000;
    std::uint32_t greenMask = 0x0000FF00;
    std::uint32_t blueMask = 0x000000FF;

    static PixelFormat rgb565() { return {16, 0xF800, 0x07E0, 0x001F}; }
    static PixelFormat rgb888() { return {24, 0xFF0000, 0x00FF00, 0x0000FF}; }
    static PixelFormat xrgb8888() { return {32, 0xFF0000, 0x00FF00, 0x0000FF}; }
    int bytesPerPixel() const { return (bitsPerPixel + 7) / 8; }
    bool operator==(const PixelFormat&) const = default;
};

// A rectangle of the picture, in picture pixels.
struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FrameRect&) const = default;
};

}  // namespace qf::platform
