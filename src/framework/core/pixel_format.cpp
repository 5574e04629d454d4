/*
 * Converts between 8-bit colours and raw pixels by way of each channel's shift and width, which
 * channelOf reads from the format's masks. PixelMaker keeps those channels for repeated use, while
 * toColour finds them anew at each call.
 */
#include "framework/core/pixel_format.h"

#include <initializer_list>

namespace qf::pixels {

Channel channelOf(std::uint32_t mask) {
    Channel c;
    c.mask = mask;
    // A zero mask has no set bit for the first loop below to stop at.
    if (mask == 0) return c;
    while (((mask >> c.shift) & 1u) == 0) ++c.shift;
    while (c.shift + c.width < 32 && ((mask >> (c.shift + c.width)) & 1u) != 0) ++c.width;
    return c;
}

bool isSupported(const QF_PixelFormat& f) {
    if (f.bitsPerPixel == 16) return f == QF_PixelFormat::rgb565();
    if (f.bitsPerPixel != 24 && f.bitsPerPixel != 32) return false;
    for (std::uint32_t mask : {f.redMask, f.greenMask, f.blueMask}) {
        const Channel c = channelOf(mask);
        // Colour in the three low bytes; at 32 bits the fourth is spare.
        if (c.width != 8 || c.shift % 8 != 0 || c.shift + c.width > 24) return false;
    }
    return true;
}

namespace {

std::uint8_t widen(std::uint32_t pixel, const Channel& c) {
    if (c.width == 0) return 0;
    std::uint32_t v = (pixel & c.mask) >> c.shift;
    if (c.width >= 8) return static_cast<std::uint8_t>(v >> (c.width - 8));
    // Repeat the high bits into the low ones: 5 bits 0x1F become 0xFF.
    std::uint32_t wide = 0;
    // Adds c.width bits a round until at least 8 are filled; the surplus is then dropped. The 5
    // bits 0x10 become 0x210 after two rounds, and shifting out the 2 extra bits gives 0x84.
    for (int filled = 0; filled < 8; filled += c.width) wide = wide << c.width | v;
    const int extra = ((8 + c.width - 1) / c.width) * c.width - 8;
    return static_cast<std::uint8_t>(wide >> extra);
}

bool hasMasks(const QF_PixelFormat& f) {
    switch (f.bitsPerPixel) {
        case 15:
        case 16:
        case 24:
        case 32:
            return f.redMask || f.greenMask || f.blueMask;
        default:
            return false;
    }
}

}  // namespace

std::uint32_t fromColour(const QF_PixelFormat& f, const QF_Colour& colour) {
    return PixelMaker(f)(colour);
}

PixelMaker::PixelMaker(const QF_PixelFormat& f) : masks_(hasMasks(f)) {
    // Without masks the channels stay empty, and the call operator returns 0 before it reads them.
    if (masks_) channels_ = channelsOf(f);
}

QF_Colour toColour(const QF_PixelFormat& f, std::uint32_t pixel) {
    if (!hasMasks(f)) return QF_Colour{};
    return QF_Colour::rgb(widen(pixel, channelOf(f.redMask)), widen(pixel, channelOf(f.greenMask)),
                          widen(pixel, channelOf(f.blueMask)));
}

}  // namespace qf::pixels
