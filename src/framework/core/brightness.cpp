#include "framework/core/brightness.h"

#include <cstddef>
#include <cstring>

#include "framework/core/pixel_format.h"
#include "framework/platform/cpu_dispatch.h"

namespace qf::pixels {

namespace {

// Brightening by 1 + k/10 and darkening by 5/k both take a channel value c
// to floor(c * P / Q). With M = ceil(P * 2^16 / Q), (c * M) >> 16 is that
// same value for every c up to 255: the error c * (M - P * 2^16 / Q) / 2^16
// stays below 255 / 2^16, less than the 1 / Q between two results. So one
// multiply and a shift replace the lookup tables, and whole registers of
// channels are done at once, each in a 16-bit lane: below 2^16 (darkening
// by k of 6 or more) the value is the high half of the 16-bit product c M.
// Factors above 1 have Q of 10 or less, so 2^12 in place of 2^16 is exact
// as well (255 / 2^12 < 1 / 10), and M12 = ceil(P * 2^12 / Q) stays below
// 2^16: the value is the high half of 16 c times M12.
struct Scale {
    std::uint32_t factor;
    std::uint32_t coarse;  // M12

    static Scale of(int k, int mode) {
        const std::uint32_t p = mode == kBrighten ? 10u + static_cast<std::uint32_t>(k) : 5u;
        const std::uint32_t q = mode == kBrighten ? 10u : static_cast<std::uint32_t>(k);
        return {((p << 16) + q - 1) / q, ((p << 12) + q - 1) / q};
    }
    bool narrow() const { return factor < 0x10000u; }
    bool identity() const { return factor == 0x10000u; }
    std::uint32_t apply(std::uint32_t c, std::uint32_t max) const {
        const std::uint32_t v = (c * factor) >> 16;
        return v < max ? v : max;
    }
};

using U16x16 = std::uint16_t __attribute__((vector_size(32)));

// Vectors go by reference, as vectors of sixteen lanes may not be passed by
// value where AVX is not enabled.

// (c * m) >> 16 in every lane. Written lane by lane, it becomes one
// multiply-high instruction, which the vector operators cannot express
// (widened lanes cost four times more). The compiler finds it only when m
// is known to be a 16-bit value, so the loops below take their factor as
// a 16-bit parameter rather than cut from a wider one.
inline __attribute__((always_inline)) void mulHigh(U16x16& c, std::uint16_t m) {
    for (int j = 0; j < 16; ++j)
        c[j] = static_cast<std::uint16_t>((static_cast<std::uint32_t>(c[j]) * m) >> 16);
}

// 16 c in every lane scaled by a factor of 1 or more, given as M12, and
// saturated at `max`.
inline __attribute__((always_inline)) void grow(U16x16& c16, std::uint16_t m12, std::uint16_t max) {
    mulHigh(c16, m12);
    // Lane by lane, as a vector compare becomes three instructions, not one.
    for (int j = 0; j < 16; ++j) c16[j] = c16[j] < max ? c16[j] : max;
}

using U8x32 = std::uint8_t __attribute__((vector_size(32)));

// The low byte of every lane from `low`, the high byte from `high`: one
// byte blend, where masks and an or would be two instructions.
inline __attribute__((always_inline)) void mergeBytes(U16x16& out, const U16x16& low,
                                                      const U16x16& high) {
    const auto merged = __builtin_shufflevector(
        reinterpret_cast<U8x32>(low), reinterpret_cast<U8x32>(high), 0, 33, 2, 35, 4, 37, 6, 39, 8,
        41, 10, 43, 12, 45, 14, 47, 16, 49, 18, 51, 20, 53, 22, 55, 24, 57, 26, 59, 28, 61, 30, 63);
    out = reinterpret_cast<U16x16>(merged);
}

// Before the merge: the odd lanes of `high`, whose high byte is the spare
// byte of a 32-bit pixel, taken whole from `old`. A 16-bit blend costs less
// than a byte blend after the merge.
inline __attribute__((always_inline)) void keepSpare(U16x16& high, const U16x16& old) {
    high = __builtin_shufflevector(high, old, 0, 17, 2, 19, 4, 21, 6, 23, 8, 25, 10, 27, 12, 29, 14,
                                   31);
}

// The bytes the vector loop leaves at the end of a row.
void scaleTail(std::uint8_t* p, int from, int rowBytes, Scale s, bool keepFourth) {
    for (int i = from; i < rowBytes; ++i) {
        if (keepFourth && (i & 3) == 3) continue;
        p[i] = static_cast<std::uint8_t>(s.apply(p[i], 255));
    }
}

void scaleTail565(std::uint8_t* row, int from, int width, Scale s) {
    for (int x = from; x < width; ++x) {
        std::uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        v = static_cast<std::uint16_t>(s.apply(v >> 11u, 31) << 11 |
                                       s.apply((v >> 5u) & 63u, 63) << 5 | s.apply(v & 31u, 31));
        std::memcpy(row + 2 * x, &v, 2);
    }
}

// Darkening of 24- and 32-bit rows, two bytes per 16-bit lane. The high
// byte is scaled where it stands: the high half of 256 c m is
// 256 ((c m) >> 16) and a low byte that the merge drops.
template <bool KeepFourth>
inline __attribute__((always_inline)) void shrinkBytes(Span area, int rowBytes, int rows, Scale s,
                                                       std::uint16_t m) {
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        int i = 0;
        for (; i + 32 <= rowBytes; i += 32) {
            U16x16 w;
            std::memcpy(&w, p + i, 32);
            U16x16 low = w & 0xFF;
            U16x16 high = w & 0xFF00;
            mulHigh(low, m);
            mulHigh(high, m);
            if (KeepFourth) keepSpare(high, w);
            U16x16 out;
            mergeBytes(out, low, high);
            std::memcpy(p + i, &out, 32);
        }
        scaleTail(p, i, rowBytes, s, KeepFourth);
    }
}

// Brightening, and darkening by more than 1, of 24- and 32-bit rows. The
// high byte in place, 256 c, gives 16 times the value and four bits more;
// saturated at the most those can be, shifted, its high byte is the value.
template <bool KeepFourth>
inline __attribute__((always_inline)) void growBytes(Span area, int rowBytes, int rows, Scale s,
                                                     std::uint16_t m12) {
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        int i = 0;
        for (; i + 32 <= rowBytes; i += 32) {
            U16x16 w;
            std::memcpy(&w, p + i, 32);
            U16x16 low = (w << 4) & 0x0FF0;
            U16x16 high = w & 0xFF00;
            grow(low, m12, 255);
            grow(high, m12, 0x0FFF);
            high <<= 4;
            if (KeepFourth) keepSpare(high, w);
            U16x16 out;
            mergeBytes(out, low, high);
            std::memcpy(p + i, &out, 32);
        }
        scaleTail(p, i, rowBytes, s, KeepFourth);
    }
}

// The byte loops built for each CPU, for 24 bits (every byte a channel)
// and for 32 (the spare byte kept).
QF_CPU_DISPATCH void shrink24(Span area, int rowBytes, int rows, Scale s, std::uint16_t m) {
    shrinkBytes<false>(area, rowBytes, rows, s, m);
}
QF_CPU_DISPATCH void shrink32(Span area, int rowBytes, int rows, Scale s, std::uint16_t m) {
    shrinkBytes<true>(area, rowBytes, rows, s, m);
}
QF_CPU_DISPATCH void grow24(Span area, int rowBytes, int rows, Scale s, std::uint16_t m12) {
    growBytes<false>(area, rowBytes, rows, s, m12);
}
QF_CPU_DISPATCH void grow32(Span area, int rowBytes, int rows, Scale s, std::uint16_t m12) {
    growBytes<true>(area, rowBytes, rows, s, m12);
}

// Darkening of RGB565 rows, one pixel per 16-bit lane, every channel
// scaled where it stands as in shrinkBytes.
QF_CPU_DISPATCH void shrink565(Span area, int width, int rows, Scale s, std::uint16_t m) {
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            U16x16 w;
            std::memcpy(&w, row + 2 * x, 32);
            U16x16 r = w & 0xF800;
            U16x16 g = w & 0x07E0;
            U16x16 b = w & 0x001F;
            mulHigh(r, m);
            mulHigh(g, m);
            mulHigh(b, m);
            const U16x16 out = (r & 0xF800) | (g & 0x07E0) | b;
            std::memcpy(row + 2 * x, &out, 32);
        }
        scaleTail565(row, x, width, s);
    }
}

// Brightening, and darkening by more than 1, of RGB565 rows.
QF_CPU_DISPATCH void grow565(Span area, int width, int rows, Scale s, std::uint16_t m12) {
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            U16x16 w;
            std::memcpy(&w, row + 2 * x, 32);
            U16x16 r = (w >> 7) & 0x01F0;
            U16x16 g = (w >> 1) & 0x03F0;
            U16x16 b = (w << 4) & 0x01F0;
            grow(r, m12, 31);
            grow(g, m12, 63);
            grow(b, m12, 31);
            const U16x16 out = r << 11 | g << 5 | b;
            std::memcpy(row + 2 * x, &out, 32);
        }
        scaleTail565(row, x, width, s);
    }
}

}  // namespace

void adjustBrightness(Span area, int width, int rows, const QF_PixelFormat& format, int k,
                      int mode) {
    if ((mode != kBrighten && mode != kDarken) || k <= 0 || !isSupported(format)) return;
    const Scale s = Scale::of(k, mode);
    if (s.identity()) return;  // darkening by 5/5
    // Our 32-bit layouts keep their colour in the three low bytes.
    switch (format.bitsPerPixel) {
        case 16:
            if (s.narrow()) {
                shrink565(area, width, rows, s, static_cast<std::uint16_t>(s.factor));
            } else {
                grow565(area, width, rows, s, static_cast<std::uint16_t>(s.coarse));
            }
            break;
        case 24:
            if (s.narrow()) {
                shrink24(area, width * 3, rows, s, static_cast<std::uint16_t>(s.factor));
            } else {
                grow24(area, width * 3, rows, s, static_cast<std::uint16_t>(s.coarse));
            }
            break;
        case 32:
            if (s.narrow()) {
                shrink32(area, width * 4, rows, s, static_cast<std::uint16_t>(s.factor));
            } else {
                grow32(area, width * 4, rows, s, static_cast<std::uint16_t>(s.coarse));
            }
            break;
        default:
            break;
    }
}

}  // namespace qf::pixels
