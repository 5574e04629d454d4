/*
 * Copies and fills rectangles of 2, 3 or 4-byte pixels, row by row through byte pointers and a
 * pitch. The public functions choose a loop by pixel size and hand over to the templates, which
 * hold the per-pixel work. Keyed copies compare a source pixel with the key under a mask, 16 bytes
 * at a time for 2 and 4-byte pixels and singly for 3-byte ones. Rows that lie without gaps are
 * copied or filled in one run. Nothing is kept between calls, and clipping is left to the caller.
 */
#include "framework/core/blit_ops.h"

#include <cstddef>
#include <cstring>

#include "framework/core/pixel_format.h"
#include "framework/platform/cpu_dispatch.h"

namespace qf::pixels {

namespace {

// Vector types of the compiler: the keyed loops compare and select a whole
// register of pixels at once, without per-pixel branches.
using U32x8 = std::uint32_t __attribute__((vector_size(16)));
using U16x16 = std::uint16_t __attribute__((vector_size(16)));

template <class Pixel, class Vec>
void keyedRow(Pixel* d, const Pixel* s, int width, Pixel key, Pixel keyMask) {
    // Both vector types are 16 bytes, so this is 8 pixels of 2 bytes or 4 pixels of 4 bytes.
    constexpr int lanes = sizeof(Vec) / sizeof(Pixel);
    const Vec keyV = Vec{} + key;
    const Vec maskV = Vec{} + keyMask;
    int i = 0;
    for (; i + lanes <= width; i += lanes) {
        Vec sv;
        Vec dv;
        std::memcpy(&sv, s + i, sizeof(Vec));
        std::memcpy(&dv, d + i, sizeof(Vec));
        // An equal lane compares to all ones and an unequal one to zero, so the mask keeps the
        // whole old pixel or takes the whole new one.
        const Vec transparent = (Vec)((sv & maskV) == keyV);
        dv = (dv & transparent) | (sv & ~transparent);
        std::memcpy(d + i, &dv, sizeof(Vec));
    }
    // The pixels that do not fill a vector: with 16-bit pixels and a width of 10, eight go above
    // and two here.
    for (; i < width; ++i) {
        if ((s[i] & keyMask) != key) d[i] = s[i];
    }
}

template <class Pixel, class Vec>
void keyedRows(Span dst, ConstSpan src, int width, int rows, std::uint32_t key,
               std::uint32_t keyMask) {
    // The key is masked once here because the source pixels are masked too: with a mask of
    // 0x00FFFFFF, a key of 0xFF00FF00 could otherwise never match.
    const auto k = static_cast<Pixel>(key & keyMask);
    const auto m = static_cast<Pixel>(keyMask);
    for (int y = 0; y < rows; ++y) {
        auto* d = reinterpret_cast<Pixel*>(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch);
        auto* s =
            reinterpret_cast<const Pixel*>(src.pixels + static_cast<std::ptrdiff_t>(y) * src.pitch);
        keyedRow<Pixel, Vec>(d, s, width, k, m);
    }
}

// A 3-byte pixel fills no integer lane, so it is put together from single bytes, lowest first.
// Reading four bytes at once would run past the last pixel of a row.
void keyedRows24(Span dst, ConstSpan src, int width, int rows, std::uint32_t key,
                 std::uint32_t keyMask) {
    key &= keyMask;
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        const std::uint8_t* s = src.pixels + static_cast<std::ptrdiff_t>(y) * src.pitch;
        for (int x = 0; x < width; ++x, d += 3, s += 3) {
            const std::uint32_t p = s[0] | static_cast<std::uint32_t>(s[1]) << 8 |
                                    static_cast<std::uint32_t>(s[2]) << 16;
            if ((p & keyMask) == key) continue;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
}

}  // namespace

void copyRect(Span dst, ConstSpan src, int width, int rows, int bytesPerPixel) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    // Both pitches must equal the row's bytes: 100 pixels of 4 bytes with a pitch of 400. With a
    // wider pitch, one long copy would overwrite what lies between the rows.
    if (static_cast<std::size_t>(dst.pitch) == rowBytes && dst.pitch == src.pitch) {
        std::memcpy(dst.pixels, src.pixels, rowBytes * static_cast<std::size_t>(rows));
        return;
    }
    for (int y = 0; y < rows; ++y) {
        std::memcpy(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch,
                    src.pixels + static_cast<std::ptrdiff_t>(y) * src.pitch, rowBytes);
    }
}

void copyKeyed(Span dst, ConstSpan src, int width, int rows, int bytesPerPixel, std::uint32_t key,
               std::uint32_t keyMask) {
    switch (bytesPerPixel) {
        case 2:
            keyedRows<std::uint16_t, U16x16>(dst, src, width, rows, key, keyMask);
            break;
        case 3:
            keyedRows24(dst, src, width, rows, key, keyMask);
            break;
        case 4:
            keyedRows<std::uint32_t, U32x8>(dst, src, width, rows, key, keyMask);
            break;
        default:
            break;
    }
}

namespace {

// The pixel size is a template argument, so the copy in the inner loop has a fixed length. Map
// entries may repeat: an xMap of 0, 0, 1, 1 doubles two source columns.
template <int Bytes>
void mappedRows(Span dst, ConstSpan src, const int* xMap, int width, const int* yMap, int rows,
                bool keyed, std::uint32_t key, std::uint32_t keyMask) {
    key &= keyMask;
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        const std::uint8_t* s = src.pixels + static_cast<std::ptrdiff_t>(yMap[y]) * src.pitch;
        for (int x = 0; x < width; ++x, d += Bytes) {
            const std::uint8_t* p = s + static_cast<std::ptrdiff_t>(xMap[x]) * Bytes;
            if (keyed && (readPixel(p, Bytes) & keyMask) == key) continue;
            std::memcpy(d, p, Bytes);
        }
    }
}

}  // namespace

void copyMapped(Span dst, ConstSpan src, const int* xMap, int width, const int* yMap, int rows,
                int bytesPerPixel, bool keyed, std::uint32_t key, std::uint32_t keyMask) {
    switch (bytesPerPixel) {
        case 2:
            mappedRows<2>(dst, src, xMap, width, yMap, rows, keyed, key, keyMask);
            break;
        case 3:
            mappedRows<3>(dst, src, xMap, width, yMap, rows, keyed, key, keyMask);
            break;
        case 4:
            mappedRows<4>(dst, src, xMap, width, yMap, rows, keyed, key, keyMask);
            break;
        default:
            break;
    }
}

namespace {

using Bytes32 = std::uint8_t __attribute__((vector_size(32)));

// Stores `bytes` bytes of the 96-byte pattern (a whole number of pixels of
// 2, 3 or 4 bytes) from its start.
QF_CPU_DISPATCH void storePattern(std::uint8_t* d, std::size_t bytes, const std::uint8_t* pattern) {
    Bytes32 a, b, c;
    std::memcpy(&a, pattern, 32);
    std::memcpy(&b, pattern + 32, 32);
    std::memcpy(&c, pattern + 64, 32);
    std::size_t i = 0;
    for (; i + 96 <= bytes; i += 96) {
        std::memcpy(d + i, &a, 32);
        std::memcpy(d + i + 32, &b, 32);
        std::memcpy(d + i + 64, &c, 32);
    }
    std::memcpy(d + i, pattern, bytes - i);
}

}  // namespace

void fillRect(Span dst, int width, int rows, int bytesPerPixel, std::uint32_t value) {
    // A negative width would become a huge unsigned byte count, and a pixel size of 0 would keep
    // the pattern loop from ending.
    if (width <= 0 || rows <= 0 || bytesPerPixel < 2 || bytesPerPixel > 4) return;
    alignas(32) std::uint8_t pattern[96];
    for (int i = 0; i < 96; i += bytesPerPixel) writePixel(pattern + i, bytesPerPixel, value);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    if (static_cast<std::size_t>(dst.pitch) == rowBytes) {
        // Rows that follow each other without a gap are one long row.
        storePattern(dst.pixels, rowBytes * static_cast<std::size_t>(rows), pattern);
        return;
    }
    for (int y = 0; y < rows; ++y) {
        storePattern(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch, rowBytes, pattern);
    }
}

}  // namespace qf::pixels
