// The scalers as they were first written, one pixel at a time: the
// reference the vector scalers must match, in the scaling tests and the
// scaling benchmark. Kept as they were (a source row scaled across once,
// two such rows kept; the area filter's every weight at each pixel).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/platform/letterbox.h"

namespace qf::platform::reference {

// A blend of two XRGB pixels, `weight` (0 to 256) of the second.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, unsigned weight) {
    // The two weights add up to 256, so blending equal pixels gives the same pixel back.
    const unsigned keep = 256 - weight;
    // Red and blue share one multiplication: blue times 256 is at most 0xFF00, which stays below
    // red's bits, and red's product still fits in 32 bits. Fractions are cut off, so 0 and 255 at
    // weight 128 give 127.
    const std::uint32_t rb = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8;
    const std::uint32_t g = ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8;
    // The masks drop the fractions that slid into neighbouring channels and leave the spare top
    // byte zero.
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// Bilinear: each destination pixel blends its two source columns in its
// two source rows. Writes `part` of dst; pitches in pixels.
class SmoothScaler {
public:
    void scale(const std::uint32_t* src, int srcWidth, int srcHeight, int srcPitch,
               std::uint32_t* dst, int dstWidth, int dstHeight, int dstPitch,
               const Viewport& part) {
        // Taps are made for the whole destination even when a part is wanted, so a pixel gets the
        // same weights either way.
        makeTaps(columns_, srcWidth, dstWidth);
        makeTaps(rows_, srcHeight, dstHeight);
        // The kept rows belong to the previous call's picture and size; -1 matches no source row
        // and forces them to be made again.
        lineRow_[0] = lineRow_[1] = -1;
        for (int y = part.y; y < part.y + part.height; ++y) {
            const Tap& t = rows_[static_cast<std::size_t>(y)];
            std::uint32_t* row = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
            const std::uint32_t* upper = scaledRow(src, srcPitch, t.first, part, dstWidth);
            // With no share of the lower row the upper one is the result. This also covers the
            // bottom edge, where both taps name the last row.
            if (t.weight == 0) {
                std::memcpy(row + part.x, upper + part.x, static_cast<std::size_t>(part.width) * 4);
                continue;
            }
            // Making the lower row leaves `upper` valid, because scaledRow replaces the smaller
            // row number, and that is never the one just fetched.
            const std::uint32_t* lower = scaledRow(src, srcPitch, t.second, part, dstWidth);
            for (int x = part.x; x < part.x + part.width; ++x)
                row[x] = blend(upper[x], lower[x], t.weight);
        }
    }

private:
    // Indices of the two source neighbours, and the second one's share in 256ths, from 0 to 255.
    struct Tap {
        int first, second;
        unsigned weight;
    };
    static void makeTaps(std::vector<Tap>& taps, int src, int dst) {
        taps.resize(static_cast<std::size_t>(dst));
        for (int d = 0; d < dst; ++d) {
            // Position of the destination pixel's centre in 256ths of a source pixel, measured
            // from source centres. For 2 pixels into 4 this gives -64, 64, 192 and 320, clamped to
            // 0, 64, 192 and 256: the outer two are plain copies, the inner two blend with weights
            // 64 and 192. The 64-bit arithmetic matters, as the product passes 31 bits at the
            // larger sizes.
            const long long c = ((2LL * d + 1) * src * 256) / (2LL * dst) - 128;
            const long long at = std::clamp<long long>(c, 0, (src - 1) * 256LL);
            Tap& t = taps[static_cast<std::size_t>(d)];
            t.first = static_cast<int>(at >> 8);
            t.second = std::min(t.first + 1, src - 1);
            t.weight = static_cast<unsigned>(at & 255);
        }
    }
    const std::uint32_t* scaledRow(const std::uint32_t* src, int srcPitch, int sy,
                                   const Viewport& part, int dstWidth) {
        for (int i = 0; i < 2; ++i) {
            if (lineRow_[i] == sy) return line_[i].data();
        }
        // Rows are asked for from top to bottom, so the smaller number is the one no longer
        // needed.
        const int slot = lineRow_[0] < lineRow_[1] ? 0 : 1;
        std::vector<std::uint32_t>& line = line_[slot];
        // The line is as wide as the destination and indexed by its columns, but just the columns
        // of `part` are filled.
        line.resize(static_cast<std::size_t>(dstWidth));
        const std::uint32_t* from = src + static_cast<std::ptrdiff_t>(sy) * srcPitch;
        for (int x = part.x; x < part.x + part.width; ++x) {
            const Tap& t = columns_[static_cast<std::size_t>(x)];
            line[static_cast<std::size_t>(x)] = blend(from[t.first], from[t.second], t.weight);
        }
        lineRow_[slot] = sy;
        return line.data();
    }

    std::vector<Tap> columns_, rows_;
    std::vector<std::uint32_t> line_[2];
    int lineRow_[2] = {-1, -1};
};

// Area: each destination pixel the weighted mean of what it covers, every
// source pixel weighed by its row's and its column's share at once.
class AreaScaler {
public:
    void scale(const std::uint32_t* src, int srcWidth, int srcHeight, int srcPitch,
               std::uint32_t* dst, int dstWidth, int dstHeight, int dstPitch,
               const Viewport& part) {
        makeSpans(columns_, srcWidth, dstWidth);
        makeSpans(rows_, srcHeight, dstHeight);
        for (int y = part.y; y < part.y + part.height; ++y) {
            const Span& r = rows_[static_cast<std::size_t>(y)];
            for (int x = part.x; x < part.x + part.width; ++x) {
                const Span& c = columns_[static_cast<std::size_t>(x)];
                // Starting at half of 65536 makes the final shift by 16 round to nearest instead
                // of cutting off.
                std::uint32_t red = 1u << 15, green = 1u << 15, blue = 1u << 15;
                for (int i = 0; i < r.count; ++i) {
                    const std::uint32_t* from =
                        src + static_cast<std::ptrdiff_t>(r.first + i) * srcPitch + c.first;
                    for (int j = 0; j < c.count; ++j) {
                        // Row weights and column weights each sum to 256, so these products sum to
                        // 65536 and a channel's total stays below 2^24.
                        const std::uint32_t w = r.weight[i] * c.weight[j];
                        red += ((from[j] >> 16) & 0xFFu) * w;
                        green += ((from[j] >> 8) & 0xFFu) * w;
                        blue += (from[j] & 0xFFu) * w;
                    }
                }
                dst[static_cast<std::ptrdiff_t>(y) * dstPitch + x] =
                    (red >> 16) << 16 | (green >> 16) << 8 | (blue >> 16);
            }
        }
    }

private:
    // Four weights are enough for reductions up to three times, where a destination pixel touches
    // at most four source pixels along an axis.
    struct Span {
        int first = 0, count = 0;
        unsigned weight[4] = {};
    };
    static void makeSpans(std::vector<Span>& spans, int src, int dst) {
        // Fresh spans are needed because the loop below appends at `count`.
        spans.assign(static_cast<std::size_t>(dst), Span{});
        for (int d = 0; d < dst; ++d) {
            // Lengths are counted in units of 1/dst source pixel, so all edges are whole numbers:
            // destination d covers src units and a source pixel dst units.
            const long long begin = static_cast<long long>(d) * src;
            const long long end = begin + src;
            Span& s = spans[static_cast<std::size_t>(d)];
            s.first = static_cast<int>(begin / dst);
            unsigned given = 0;
            for (long long p = s.first; p * dst < end && s.count < 4; ++p) {
                const long long from = std::max(begin, p * dst);
                const long long to = std::min(end, (p + 1) * dst);
                // Three pixels into two: the first destination covers units 0 to 3, taking 2 from
                // pixel 0 and 1 from pixel 1, so 170 and 85. The missing 1 goes to the largest
                // weight, giving 171 and 85; without it flat areas would darken.
                const unsigned w = static_cast<unsigned>((to - from) * 256 / src);
                s.weight[s.count++] = w;
                given += w;
            }
            *std::max_element(s.weight, s.weight + s.count) += 256 - given;
        }
    }

    std::vector<Span> columns_, rows_;
};

}  // namespace qf::platform::reference
