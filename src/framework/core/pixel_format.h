// Turning colours into raw pixels of a surface's format and back.
#pragma once

#include <cstdint>
#include <cstring>

#include "framework/core/dd_types.h"
#include "framework/core/rect.h"

namespace qf::pixels {

// Where one colour channel sits in a pixel.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;  // trailing zero bits of the mask
    int width = 0;  // bits set in the mask
};

Channel channelOf(std::uint32_t mask);

struct ChannelSet {
    Channel red, green, blue;
};

inline ChannelSet channelsOf(const QF_PixelFormat& f) {
    return {channelOf(f.redMask), channelOf(f.greenMask), channelOf(f.blueMask)};
}

// True for the layouts every surface operation supports: 16 (RGB565),
// 24 and 32 bits with 8-bit channels.
bool isSupported(const QF_PixelFormat& format);

// The raw pixel for a colour; each channel keeps its high bits. 0 for
// formats without colour masks (such as 8 bits per pixel).
std::uint32_t fromColour(const QF_PixelFormat& format, const QF_Colour& colour);
// The colour of a raw pixel; narrow channels are widened by repeating
// their high bits, so that fromColour(toColour(p)) == p.
QF_Colour toColour(const QF_PixelFormat& format, std::uint32_t pixel);

// The bits of a pixel that hold colour (what a colour key compares).
inline std::uint32_t colourBits(const QF_PixelFormat& format) {
    return format.redMask | format.greenMask | format.blueMask;
}

inline std::uint32_t readPixel(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    std::memcpy(&value, p, static_cast<std::size_t>(bytes));  // little-endian host
    return value;
}

inline void writePixel(std::uint8_t* p, int bytes, std::uint32_t value) {
    std::memcpy(p, &value, static_cast<std::size_t>(bytes));
}

}  // namespace qf::pixels
