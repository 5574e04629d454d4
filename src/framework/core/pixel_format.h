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

// fromColour for the many colours of one picture: the format's channels
// are found once, not for every pixel.
class PixelMaker {
public:
    explicit PixelMaker(const QF_PixelFormat& format);
    std::uint32_t operator()(const QF_Colour& colour) const {
        if (!masks_) return 0;
        return narrow(colour.red, channels_.red) | narrow(colour.green, channels_.green) |
               narrow(colour.blue, channels_.blue);
    }
    // An 8-bit channel value in channel `c`, keeping its high bits.
    static std::uint32_t narrow(std::uint8_t value, const Channel& c) {
        if (c.width == 0) return 0;
        const std::uint32_t v = c.width >= 8 ? static_cast<std::uint32_t>(value) << (c.width - 8)
                                             : static_cast<std::uint32_t>(value) >> (8 - c.width);
        return (v << c.shift) & c.mask;
    }

private:
    bool masks_ = false;
    ChannelSet channels_;
};
// The colour of a raw pixel; narrow channels are widened by repeating
// their high bits, so that fromColour(toColour(p)) == p.
QF_Colour toColour(const QF_PixelFormat& format, std::uint32_t pixel);

// The bits of a pixel that hold colour (what a colour key compares).
inline std::uint32_t colourBits(const QF_PixelFormat& format) {
    return format.redMask | format.greenMask | format.blueMask;
}

// One raw pixel of 1 to 4 bytes, little-endian. Three-byte pixels go byte
// by byte: a narrow copy read back as a word would stall the load.
inline std::uint32_t readPixel(const std::uint8_t* p, int bytes) {
    switch (bytes) {
        case 2: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 3:
            return p[0] | static_cast<std::uint32_t>(p[1]) << 8 |
                   static_cast<std::uint32_t>(p[2]) << 16;
        case 4: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default:
            return p[0];
    }
}

inline void writePixel(std::uint8_t* p, int bytes, std::uint32_t value) {
    switch (bytes) {
        case 2: {
            const auto v = static_cast<std::uint16_t>(value);
            std::memcpy(p, &v, 2);
            break;
        }
        case 3:
            p[0] = static_cast<std::uint8_t>(value);
            p[1] = static_cast<std::uint8_t>(value >> 8);
            p[2] = static_cast<std::uint8_t>(value >> 16);
            break;
        case 4:
            std::memcpy(p, &value, 4);
            break;
        default:
            p[0] = static_cast<std::uint8_t>(value);
            break;
    }
}

}  // namespace qf::pixels
