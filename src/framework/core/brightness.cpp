#include "framework/core/brightness.h"

#include <cstring>

#include "framework/core/cpu_dispatch.h"
#include "framework/core/pixel_format.h"

namespace qf::pixels {

namespace {

// Brightening by 1 + k/10 and darkening by 5/k both take a channel value c
// to floor(c * P / Q). With M = ceil(P * 2^16 / Q), (c * M) >> 16 is that
// same value for every c up to 255: the error c * (M - P * 2^16 / Q) / 2^16
// stays below 255 / 2^16, less than the 1 / Q between two results. So one
// multiply and a shift replace the lookup tables, and whole registers of
// channels are done at once. Darkening by k of 6 or more has M below 2^16:
// then the product is made of two 16-bit ones, M = 256 * high + low, and
// twice the channels fit a register.
struct Scale {
    std::uint32_t factor;

    Scale(int k, int mode) {
        const std::uint32_t p = mode == kBrighten ? 10u + static_cast<std::uint32_t>(k) : 5u;
        const std::uint32_t q = mode == kBrighten ? 10u : static_cast<std::uint32_t>(k);
        factor = ((p << 16) + q - 1) / q;
    }
    bool narrow() const { return factor < 0x10000u; }
    bool identity() const { return factor == 0x10000u; }
    std::uint16_t high() const { return static_cast<std::uint16_t>(factor >> 8); }
    std::uint16_t low() const { return static_cast<std::uint16_t>(factor & 0xFF); }
    std::uint32_t apply(std::uint32_t c, std::uint32_t max) const {
        const std::uint32_t v = (c * factor) >> 16;
        return v < max ? v : max;
    }
};

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));

// Scales the channel values in `c` in place; by reference, as vectors of
// eight lanes may not be passed by value where AVX is not enabled.
inline __attribute__((always_inline)) void scale(U32x8& c, std::uint32_t factor,
                                                 std::uint32_t max) {
    c = (c * factor) >> 16;
    c = c < max ? c : U32x8{} + max;
}

// Adds channel (shift, mask) of each word of `w`, scaled, to `out`.
inline __attribute__((always_inline)) void addChannel(U32x8& out, const U32x8& w, int shift,
                                                      std::uint32_t mask, std::uint32_t factor) {
    U32x8 c = (w >> shift) & mask;
    scale(c, factor, mask);
    out |= c << shift;
}

// (c * M) >> 16 for channels c below 256 and M below 2^16, exactly:
// floor((256 c high + c low) / 2^16) = floor((c high + floor(c low / 256)) / 256),
// and no product or sum leaves 16 bits. The result never exceeds c.
inline __attribute__((always_inline)) void shrink(U16x16& c, std::uint16_t high,
                                                  std::uint16_t low) {
    c = (c * high + ((c * low) >> 8)) >> 8;
}

// Darkening of 24- and 32-bit rows, two bytes per 16-bit lane.
QF_CPU_DISPATCH void shrinkBytes(Span area, int rowBytes, int rows, Scale s, bool keepFourth) {
    U16x16 keep{};
    if (keepFourth) {
        for (int i = 1; i < 16; i += 2) keep[i] = 0xFF00;
    }
    const std::uint16_t high = s.high(), low = s.low();
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        int i = 0;
        for (; i + 32 <= rowBytes; i += 32) {
            U16x16 w;
            std::memcpy(&w, p + i, 32);
            U16x16 even = w & 0xFF;
            U16x16 odd = w >> 8;
            shrink(even, high, low);
            shrink(odd, high, low);
            const U16x16 out = ((even | odd << 8) & ~keep) | (w & keep);
            std::memcpy(p + i, &out, 32);
        }
        for (; i < rowBytes; ++i) {
            if (keepFourth && (i & 3) == 3) continue;
            p[i] = static_cast<std::uint8_t>(s.apply(p[i], 255));
        }
    }
}

// Darkening of RGB565 rows, one pixel per 16-bit lane.
QF_CPU_DISPATCH void shrink565(Span area, int width, int rows, Scale s) {
    const std::uint16_t high = s.high(), low = s.low();
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            U16x16 w;
            std::memcpy(&w, row + 2 * x, 32);
            U16x16 r = w >> 11;
            U16x16 g = (w >> 5) & 63;
            U16x16 b = w & 31;
            shrink(r, high, low);
            shrink(g, high, low);
            shrink(b, high, low);
            const U16x16 out = r << 11 | g << 5 | b;
            std::memcpy(row + 2 * x, &out, 32);
        }
        auto* p = reinterpret_cast<std::uint16_t*>(row);
        for (; x < width; ++x) {
            const std::uint32_t v = p[x];
            p[x] = static_cast<std::uint16_t>(
                s.apply(v >> 11, 31) << 11 | s.apply((v >> 5) & 63, 63) << 5 | s.apply(v & 31, 31));
        }
    }
}

// The rows as 32-bit words whose bytes are all scaled (24 bits: every byte
// is a channel), or all but the fourth byte (32 bits: the spare byte is
// kept). Whole words keep the loop free of byte shuffles.
QF_CPU_DISPATCH void scaleBytes(Span area, int rowBytes, int rows, Scale s, bool keepFourth) {
    const std::uint32_t keep = keepFourth ? 0xFF000000u : 0u;
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        int i = 0;
        for (; i + 32 <= rowBytes; i += 32) {
            U32x8 w;
            std::memcpy(&w, p + i, 32);
            U32x8 out = w & keep;
            for (int shift = 0; shift < 24; shift += 8) addChannel(out, w, shift, 0xFF, s.factor);
            if (!keepFourth) addChannel(out, w, 24, 0xFF, s.factor);
            std::memcpy(p + i, &out, 32);
        }
        for (; i < rowBytes; ++i) {
            if (keepFourth && (i & 3) == 3) continue;
            p[i] = static_cast<std::uint8_t>(s.apply(p[i], 255));
        }
    }
}

// Two RGB565 pixels per 32-bit word.
QF_CPU_DISPATCH void scale565(Span area, int width, int rows, Scale s) {
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            U32x8 w;
            std::memcpy(&w, row + 2 * x, 32);
            U32x8 out{};
            for (int half = 0; half < 32; half += 16) {
                addChannel(out, w, half + 11, 31, s.factor);
                addChannel(out, w, half + 5, 63, s.factor);
                addChannel(out, w, half, 31, s.factor);
            }
            std::memcpy(row + 2 * x, &out, 32);
        }
        auto* p = reinterpret_cast<std::uint16_t*>(row);
        for (; x < width; ++x) {
            const std::uint32_t v = p[x];
            p[x] = static_cast<std::uint16_t>(
                s.apply(v >> 11, 31) << 11 | s.apply((v >> 5) & 63, 63) << 5 | s.apply(v & 31, 31));
        }
    }
}

}  // namespace

void adjustBrightness(Span area, int width, int rows, const QF_PixelFormat& format, int k,
                      int mode) {
    if ((mode != kBrighten && mode != kDarken) || k <= 0 || !isSupported(format)) return;
    const Scale s(k, mode);
    if (s.identity()) return;  // darkening by 5/5
    // Our 32-bit layouts keep their colour in the three low bytes.
    const int bytes = format.bytesPerPixel();
    switch (format.bitsPerPixel) {
        case 16:
            if (s.narrow()) {
                shrink565(area, width, rows, s);
            } else {
                scale565(area, width, rows, s);
            }
            break;
        case 24:
        case 32:
            if (s.narrow()) {
                shrinkBytes(area, width * bytes, rows, s, bytes == 4);
            } else {
                scaleBytes(area, width * bytes, rows, s, bytes == 4);
            }
            break;
        default:
            break;
    }
}

}  // namespace qf::pixels
