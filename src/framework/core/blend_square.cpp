#include "framework/core/blend_square.h"

#include "framework/core/pixel_format.h"

namespace qf::pixels {

namespace {

struct Blend {
    Channel channel;
    float target;  // alpha * colour component
    std::uint32_t max;

    std::uint32_t apply(std::uint32_t pixel, float keep) const {
        const std::uint32_t old = (pixel & channel.mask) >> channel.shift;
        auto v = static_cast<std::uint32_t>(keep * static_cast<float>(old) + target);
        if (v > max) v = max;
        return v << channel.shift;
    }
};

Blend blendOf(const Channel& channel, std::uint32_t component, float alpha) {
    Blend b;
    b.channel = channel;
    b.max = b.channel.width >= 32 ? 0xFFFFFFFFu : (1u << b.channel.width) - 1u;
    b.target = alpha * static_cast<float>(component);
    return b;
}

template <int Bytes>
void blendRows(Span area, int width, int rows, const Blend& r, const Blend& g, const Blend& b,
               float keep) {
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        for (int x = 0; x < width; ++x, p += Bytes) {
            const std::uint32_t old = readPixel(p, Bytes);
            writePixel(p, Bytes, r.apply(old, keep) | g.apply(old, keep) | b.apply(old, keep));
        }
    }
}

}  // namespace

void blendSquare(Span area, int width, int rows, const QF_PixelFormat& format,
                 const ChannelSet& channels, std::uint32_t colour, float alpha) {
    if (format.bitsPerPixel <= 8 || width <= 0 || rows <= 0) return;
    // Also turns NaN into 0, so the conversions below stay defined.
    if (!(alpha > 0.0f)) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    std::uint32_t red = colour & 0xFF;
    std::uint32_t green = (colour >> 8) & 0xFF;
    std::uint32_t blue = (colour >> 16) & 0xFF;
    if (format.bitsPerPixel == 16) {
        red >>= channels.red.width == 6 ? 2 : 3;
        green >>= channels.green.width == 6 ? 2 : 3;
        blue >>= 3;
    }
    const Blend r = blendOf(channels.red, red, alpha);
    const Blend g = blendOf(channels.green, green, alpha);
    const Blend b = blendOf(channels.blue, blue, alpha);
    const float keep = 1.0f - alpha;
    switch (format.bytesPerPixel()) {
        case 2:
            blendRows<2>(area, width, rows, r, g, b, keep);
            break;
        case 3:
            blendRows<3>(area, width, rows, r, g, b, keep);
            break;
        case 4:
            blendRows<4>(area, width, rows, r, g, b, keep);
            break;
        default:
            break;
    }
}

}  // namespace qf::pixels
