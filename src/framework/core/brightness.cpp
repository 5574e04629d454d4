#include "framework/core/brightness.h"

#include <algorithm>
#include <array>

#include "framework/core/pixel_format.h"

namespace qf::pixels {

namespace {

int scaled(int i, int k, int mode) { return mode == kBrighten ? i + (i * k) / 10 : (5 * i) / k; }

std::array<std::uint8_t, 256> byteTable(int k, int mode) {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(std::min(scaled(i, k, mode), 255));
    return t;
}

// One table serves all three channels of RGB565: index a channel value,
// mask out the channel's place.
std::array<std::uint16_t, 64> table565(int k, int mode) {
    std::array<std::uint16_t, 64> t{};
    for (int i = 0; i < 64; ++i) {
        const int m = std::min(scaled(i, k, mode), 63);
        const int h = std::min(m, 31);
        t[i] = static_cast<std::uint16_t>(h << 11 | m << 5 | h);
    }
    return t;
}

void rows565(Span area, int width, int rows, int k, int mode) {
    const std::array<std::uint16_t, 64> t = table565(k, mode);
    for (int y = 0; y < rows; ++y) {
        auto* p = reinterpret_cast<std::uint16_t*>(area.pixels +
                                                   static_cast<std::ptrdiff_t>(y) * area.pitch);
        for (int x = 0; x < width; ++x) {
            const unsigned v = p[x];
            p[x] = static_cast<std::uint16_t>((t[(v >> 5) & 63] & 0x07E0) | (t[v >> 11] & 0xF800) |
                                              (t[v & 31] & 0x001F));
        }
    }
}

void rows24(Span area, int width, int rows, int k, int mode) {
    const std::array<std::uint8_t, 256> t = byteTable(k, mode);
    const int bytes = width * 3;
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        for (int x = 0; x < bytes; ++x) p[x] = t[p[x]];
    }
}

void rows32(Span area, int width, int rows, int k, int mode) {
    const std::array<std::uint8_t, 256> t = byteTable(k, mode);
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        // The fourth byte holds no colour and is kept.
        for (int x = 0; x < width; ++x, p += 4) {
            p[0] = t[p[0]];
            p[1] = t[p[1]];
            p[2] = t[p[2]];
        }
    }
}

}  // namespace

void adjustBrightness(Span area, int width, int rows, const QF_PixelFormat& format, int k,
                      int mode) {
    if ((mode != kBrighten && mode != kDarken) || k <= 0 || !isSupported(format)) return;
    switch (format.bitsPerPixel) {
        case 16:
            rows565(area, width, rows, k, mode);
            break;
        case 24:
            rows24(area, width, rows, k, mode);
            break;
        case 32:
            rows32(area, width, rows, k, mode);
            break;
        default:
            break;
    }
}

}  // namespace qf::pixels
