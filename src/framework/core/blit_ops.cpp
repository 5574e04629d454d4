#include "framework/core/blit_ops.h"

#include <cstring>

#include "framework/core/pixel_format.h"

namespace qf::pixels {

namespace {

// Vector types of the compiler: the keyed loops compare and select a whole
// register of pixels at once, without per-pixel branches.
using U32x8 = std::uint32_t __attribute__((vector_size(16)));
using U16x16 = std::uint16_t __attribute__((vector_size(16)));

template <class Pixel, class Vec>
void keyedRow(Pixel* d, const Pixel* s, int width, Pixel key, Pixel keyMask) {
    constexpr int lanes = sizeof(Vec) / sizeof(Pixel);
    const Vec keyV = Vec{} + key;
    const Vec maskV = Vec{} + keyMask;
    int i = 0;
    for (; i + lanes <= width; i += lanes) {
        Vec sv;
        Vec dv;
        std::memcpy(&sv, s + i, sizeof(Vec));
        std::memcpy(&dv, d + i, sizeof(Vec));
        const Vec transparent = (Vec)((sv & maskV) == keyV);
        dv = (dv & transparent) | (sv & ~transparent);
        std::memcpy(d + i, &dv, sizeof(Vec));
    }
    for (; i < width; ++i) {
        if ((s[i] & keyMask) != key) d[i] = s[i];
    }
}

template <class Pixel, class Vec>
void keyedRows(Span dst, ConstSpan src, int width, int rows, std::uint32_t key,
               std::uint32_t keyMask) {
    const auto k = static_cast<Pixel>(key & keyMask);
    const auto m = static_cast<Pixel>(keyMask);
    for (int y = 0; y < rows; ++y) {
        auto* d = reinterpret_cast<Pixel*>(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch);
        auto* s = reinterpret_cast<const Pixel*>(src.pixels +
                                                 static_cast<std::ptrdiff_t>(y) * src.pitch);
        keyedRow<Pixel, Vec>(d, s, width, k, m);
    }
}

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
    if (static_cast<std::size_t>(dst.pitch) == rowBytes && dst.pitch == src.pitch) {
        std::memcpy(dst.pixels, src.pixels, rowBytes * static_cast<std::size_t>(rows));
        return;
    }
    for (int y = 0; y < rows; ++y) {
        std::memcpy(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch,
                    src.pixels + static_cast<std::ptrdiff_t>(y) * src.pitch, rowBytes);
    }
}

void copyKeyed(Span dst, ConstSpan src, int width, int rows, int bytesPerPixel,
               std::uint32_t key, std::uint32_t keyMask) {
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

void fillRect(Span dst, int width, int rows, int bytesPerPixel, std::uint32_t value) {
    if (width <= 0 || rows <= 0) return;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    // Fill the first row pixel by pixel, then copy it: the copy runs at the
    // speed of memcpy from a row that sits in the cache.
    std::uint8_t* first = dst.pixels;
    if (bytesPerPixel == 4) {
        auto* p = reinterpret_cast<std::uint32_t*>(first);
        for (int x = 0; x < width; ++x) p[x] = value;
    } else if (bytesPerPixel == 2) {
        auto* p = reinterpret_cast<std::uint16_t*>(first);
        for (int x = 0; x < width; ++x) p[x] = static_cast<std::uint16_t>(value);
    } else {
        for (int x = 0; x < width; ++x) writePixel(first + x * bytesPerPixel, bytesPerPixel, value);
    }
    for (int y = 1; y < rows; ++y) {
        std::memcpy(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch, first, rowBytes);
    }
}

}  // namespace qf::pixels
