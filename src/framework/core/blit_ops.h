// The pixel loops behind the surface blits and fills. Every rectangle here
// is already clipped to both buffers; pointers address its first pixel.
#pragma once

#include <cstdint>

namespace qf::pixels {

struct Span {
    std::uint8_t* pixels;  // first pixel of the rectangle
    int pitch;             // bytes per row of the buffer
};

struct ConstSpan {
    const std::uint8_t* pixels;
    int pitch;
};

// A plain copy of `width` by `rows` pixels; the rows may not overlap.
void copyRect(Span dst, ConstSpan src, int width, int rows, int bytesPerPixel);

// A copy that leaves the destination alone where the source pixel's colour
// bits (`keyMask`) equal `key`.
void copyKeyed(Span dst, ConstSpan src, int width, int rows, int bytesPerPixel, std::uint32_t key,
               std::uint32_t keyMask);

// A stretched copy: destination column i of the clipped part reads source
// column xMap[i], destination row j reads source row yMap[j] (both relative
// to `src`). With `keyed`, key pixels are skipped as in copyKeyed.
void copyMapped(Span dst, ConstSpan src, const int* xMap, int width, const int* yMap, int rows,
                int bytesPerPixel, bool keyed, std::uint32_t key, std::uint32_t keyMask);

// Sets every pixel of the rectangle to `value`.
void fillRect(Span dst, int width, int rows, int bytesPerPixel, std::uint32_t value);

}  // namespace qf::pixels
