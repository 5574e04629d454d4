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

Blend blendOf(std::uint32_t mask, std::uint32_t component, float alpha) {
    Blend b;
    b.channel = channelOf(mask);
    b.max = b.channel.width >= 32 ? 0xFFFFFFFFu : (1u << b.channel.width) - 1u;
    b.target = alpha * static_cast<float>(component);
    return b;
}

}  // namespace

void blendSquare(Span area, int size, const QF_PixelFormat& format, std::uint32_t colour,
                 float alpha) {
    if (format.bitsPerPixel <= 8 || size <= 0) return;
    // Also turns NaN into 0, so the conversions below stay defined.
    if (!(alpha > 0.0f)) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    std::uint32_t red = colour & 0xFF;
    std::uint32_t green = (colour >> 8) & 0xFF;
    std::uint32_t blue = (colour >> 16) & 0xFF;
    if (format.bitsPerPixel == 16) {
        red >>= channelOf(format.redMask).width == 6 ? 2 : 3;
        green >>= channelOf(format.greenMask).width == 6 ? 2 : 3;
        blue >>= 3;
    }
    const Blend r = blendOf(format.redMask, red, alpha);
    const Blend g = blendOf(format.greenMask, green, alpha);
    const Blend b = blendOf(format.blueMask, blue, alpha);
    const float keep = 1.0f - alpha;
    const int bytes = format.bytesPerPixel();
    for (int y = 0; y < size; ++y) {
        std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        for (int x = 0; x < size; ++x, p += bytes) {
            const std::uint32_t old = readPixel(p, bytes);
            writePixel(p, bytes, r.apply(old, keep) | g.apply(old, keep) | b.apply(old, keep));
        }
    }
}

}  // namespace qf::pixels
