// A colour as a raw pixel of a software surface format, each channel scaled
// to the width of its mask.
#pragma once

#include <cstdint>

#include "framework/core/rect.h"
#include "framework/platform/platform.h"

namespace qf {

inline std::uint32_t pixelOfColour(const qf::platform::PixelFormat& format,
                                   const QF_Colour& colour) {
    auto channel = [](std::uint32_t mask, std::uint8_t value) -> std::uint32_t {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1u)) ++shift;
        const std::uint32_t max = mask >> shift;
        return ((value * max + 127u) / 255u) << shift;
    };
    return channel(format.redMask, colour.red) | channel(format.greenMask, colour.green) |
           channel(format.blueMask, colour.blue);
}

}  // namespace qf
