// What the scalers share: the part of the destination to write, and the
// vector types their loops use, the four bytes of a pixel in wider lanes.
// Written with the compiler's vector extensions, the loops become SSE2 or
// AVX2 instructions on x86-64 and plain code where there are none.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/platform/letterbox.h"

namespace qf::platform::lanes {

using U8x4 = std::uint8_t __attribute__((vector_size(4)));
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x4 = std::uint16_t __attribute__((vector_size(8)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U8x32 = std::uint8_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using U16x32 = std::uint16_t __attribute__((vector_size(64)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U32x16 = std::uint32_t __attribute__((vector_size(64)));

// The spare (fourth) byte of every pixel is cleared, as the window's
// pixels have none.
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

// The whole destination, or `part` clipped to it.
inline Viewport clipped(const Viewport* part, int dstWidth, int dstHeight) {
    Viewport v{0, 0, dstWidth, dstHeight};
    if (!part) return v;
    const int x0 = std::max(part->x, 0);
    const int y0 = std::max(part->y, 0);
    const int x1 = std::min(part->x + part->width, dstWidth);
    const int y1 = std::min(part->y + part->height, dstHeight);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace qf::platform::lanes
