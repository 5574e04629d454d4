/*
 * Finds the opaque stretches of a colour-keyed picture once, so that later blits move whole byte
 * ranges without testing the key. build stores the runs of all rows back to back, with an index of
 * where each row begins; copy walks that list and hands each run, cut to the wanted columns where
 * needed, to copyRun. The list holds offsets and no pixels, so copy needs a picture with the pixel
 * size and transparent pixels that build saw.
 */
#include "framework/core/key_runs.h"

#include <algorithm>
#include <cstring>

#include "framework/core/pixel_format.h"
#include "framework/platform/cpu_dispatch.h"

namespace qf::pixels {

namespace {

using Bytes32 = std::uint8_t __attribute__((vector_size(32)));

// Copies the short runs of a sprite inline: a library call per run costs
// more than the copy itself. The last chunk may overlap the one before.
inline void copyRun(std::uint8_t* d, const std::uint8_t* s, std::size_t n) {
    if (n >= 32) {
        Bytes32 v;
        // Strictly less, so that 1 to 32 bytes are left for the tail: 70 bytes go as chunks at 0
        // and 32, then one at 38.
        for (std::size_t i = 0; i + 32 < n; i += 32) {
            std::memcpy(&v, s + i, 32);
            std::memcpy(d + i, &v, 32);
        }
        std::memcpy(&v, s + n - 32, 32);
        std::memcpy(d + n - 32, &v, 32);
    } else if (n >= 16) {
        std::uint64_t a[2], b[2];
        std::memcpy(a, s, 16);
        std::memcpy(b, s + n - 16, 16);
        std::memcpy(d, a, 16);
        std::memcpy(d + n - 16, b, 16);
    } else if (n >= 8) {
        std::uint64_t a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
        std::memcpy(d, &a, 8);
        std::memcpy(d + n - 8, &b, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        std::memcpy(d, &a, 4);
        std::memcpy(d + n - 4, &b, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
    }
}

}  // namespace

void KeyRuns::build(ConstSpan picture, int width, int rows, int bytesPerPixel, std::uint32_t key,
                    std::uint32_t keyMask) {
    runs_.clear();
    rowStart_.assign(static_cast<std::size_t>(rows) + 1, 0);
    width_ = width;
    // Masked as each pixel is below; a key with a spare bit set would otherwise match nothing.
    key &= keyMask;
    for (int y = 0; y < rows; ++y) {
        rowStart_[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(runs_.size());
        const std::uint8_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        auto opaque = [&](int x) {
            return (readPixel(row + x * bytesPerPixel, bytesPerPixel) & keyMask) != key;
        };
        int x = 0;
        while (x < width) {
            while (x < width && !opaque(x)) ++x;
            const int start = x;
            while (x < width && opaque(x)) ++x;
            if (x > start) {
                runs_.push_back(Run{static_cast<std::uint32_t>(start * bytesPerPixel),
                                    static_cast<std::uint32_t>(x * bytesPerPixel)});
            }
        }
    }
    // One entry past the last row, so that copy finds any row's end as the next row's start.
    rowStart_[static_cast<std::size_t>(rows)] = static_cast<std::uint32_t>(runs_.size());
}

QF_CPU_DISPATCH void KeyRuns::copy(Span dst, ConstSpan picture, int sx, int sy, int width, int rows,
                                   int bytesPerPixel) const {
    const std::uint32_t left = static_cast<std::uint32_t>(sx * bytesPerPixel);
    const std::uint32_t right = static_cast<std::uint32_t>((sx + width) * bytesPerPixel);
    const std::uint8_t* from = picture.pixels + static_cast<std::ptrdiff_t>(sy) * picture.pitch;
    // Run offsets count from the row's start, but dst begins at column sx. With sx 10 at 2 bytes a
    // pixel, a run from 12 to 40 is cut to start at 20 and lands at byte 0 of dst.
    std::uint8_t* to = dst.pixels - left;
    const Run* run = runs_.data() + rowStart_[static_cast<std::size_t>(sy)];
    const bool whole = sx == 0 && width == width_;
    for (int y = 0; y < rows; ++y, from += picture.pitch, to += dst.pitch) {
        const Run* end = runs_.data() + rowStart_[static_cast<std::size_t>(sy + y) + 1];
        if (whole) {
            // The sprite drawn whole, its usual case: no cutting.
            for (; run < end; ++run)
                copyRun(to + run->begin, from + run->begin, run->end - run->begin);
            continue;
        }
        // Runs right of the clip are stepped over too: run must reach end, where the next row's
        // runs begin.
        for (; run < end; ++run) {
            const std::uint32_t a = std::max(run->begin, left);
            const std::uint32_t b = std::min(run->end, right);
            if (a < b) copyRun(to + a, from + a, b - a);
        }
    }
}

}  // namespace qf::pixels
