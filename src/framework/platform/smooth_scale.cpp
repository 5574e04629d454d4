// Bilinear scaling, in two passes over whole pixels: a source row across,
// then two such rows blended down.
#include <cstring>

#include "framework/platform/cpu_dispatch.h"
#include "framework/platform/scale.h"
#include "framework/platform/scale_lanes.h"

namespace qf::platform {

namespace {

using namespace lanes;

// Every byte of out is (a (256 - weight) + b weight) / 256, rounded down:
// a blend of two rows, thirty-two bytes at a time.
QF_CPU_DISPATCH void blendRows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
                               std::size_t bytes, std::uint16_t weight) {
    // keep and weight add up to 256, so a sum is at most 255 * 256 = 65280 and fits a 16-bit lane.
    // With a = 10, b = 20 and weight 64 it is 1920 + 1280 = 3200, which the shift turns into 12.
    const auto keep = static_cast<std::uint16_t>(256 - weight);
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        U8x32 upper, lower;
        std::memcpy(&upper, a + i, 32);
        std::memcpy(&lower, b + i, 32);
        const U16x32 sum = __builtin_convertvector(upper, U16x32) * keep +
                           __builtin_convertvector(lower, U16x32) * weight;
        const U8x32 blended = __builtin_convertvector(sum >> 8, U8x32);
        std::memcpy(out + i, &blended, 32);
    }
    // The last bytes, fewer than 32, go through the same formula, so a value does not depend on
    // which loop wrote it.
    for (; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((a[i] * keep + b[i] * weight) >> 8);
}

}  // namespace

// Finds for each destination pixel the two source pixels around its centre and the second one's
// weight out of 256. From 2 pixels to 4 the centres come to -64, 64, 192 and 320, clamped to 0,
// 64, 192 and 256: the first is all source 0, the next two take 64 and 192 parts of source 1, the
// last is all source 1.
void SmoothScaler::makeTaps(std::vector<Tap>& taps, int src, int dst, bool pairs) {
    taps.resize(static_cast<std::size_t>(dst));
    for (int d = 0; d < dst; ++d) {
        // The centre of destination pixel d, in source pixels, in 1/256ths.
        const long long c = ((2LL * d + 1) * src * 256) / (2LL * dst) - 128;
        // A centre outside the first or last source centre sticks to that pixel, which keeps the
        // index within 0 to src - 1.
        const long long at = std::clamp<long long>(c, 0, (src - 1) * 256LL);
        Tap& t = taps[static_cast<std::size_t>(d)];
        t.first = static_cast<int>(at >> 8);
        t.weight = static_cast<unsigned>(at & 255);
        // The last pixel is all of the last pair.
        if (pairs && src > 1 && t.first == src - 1) {
            // blendPairs loads the pixel at first and the one after it, so first must not be the
            // row's last pixel. One step back with the full 256 on the second pixel gives the same
            // colour.
            t.first = src - 2;
            t.weight = 256;
        }
        t.second = std::min(t.first + 1, src - 1);
    }
}

// Two destination pixels at a time: each pair of source pixels as eight
// 16-bit lanes times its weights, the two halves added.
QF_CPU_DISPATCH void SmoothScaler::blendPairs(const std::uint32_t* from, const Tap* taps,
                                              const std::uint16_t* weights, int x0, int x1,
                                              std::uint32_t* line) {
    int x = x0;
    for (; x + 2 <= x1; x += 2) {
        U8x8 left, right;
        std::memcpy(&left, from + taps[x].first, 8);
        std::memcpy(&right, from + taps[x + 1].first, 8);
        const U8x16 pairs = __builtin_shufflevector(left, right, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                                    11, 12, 13, 14, 15);
        U16x16 w;
        // Eight weights to a destination pixel: four of 256 - weight for the left source pixel,
        // then four of weight for the right one.
        std::memcpy(&w, weights + 8 * x, 32);
        const U16x16 weighed = __builtin_convertvector(pairs, U16x16) * w;
        // Lanes 0-3 and 8-11 hold the left source pixels of the two pairs, 4-7 and 12-15 the right
        // ones. A pair's weights add up to 256, so the sum stays within 65280.
        const U16x8 sum = (__builtin_shufflevector(weighed, weighed, 0, 1, 2, 3, 8, 9, 10, 11) +
                           __builtin_shufflevector(weighed, weighed, 4, 5, 6, 7, 12, 13, 14, 15)) >>
                          8;
        const U8x8 bytes = __builtin_convertvector(sum, U8x8);
        std::uint64_t two;
        std::memcpy(&two, &bytes, 8);
        two &= static_cast<std::uint64_t>(kColourBits) << 32 | kColourBits;
        std::memcpy(line + x, &two, 8);
    }
    // An odd column at the end is done alone, with the same weights and rounding.
    for (; x < x1; ++x) {
        U8x8 pair;
        std::memcpy(&pair, from + taps[x].first, 8);
        U16x8 w;
        std::memcpy(&w, weights + 8 * x, 16);
        const U16x8 weighed = __builtin_convertvector(pair, U16x8) * w;
        const U16x4 sum = (__builtin_shufflevector(weighed, weighed, 0, 1, 2, 3) +
                           __builtin_shufflevector(weighed, weighed, 4, 5, 6, 7)) >>
                          8;
        const U8x4 bytes = __builtin_convertvector(sum, U8x4);
        std::uint32_t pixel;
        std::memcpy(&pixel, &bytes, 4);
        line[x] = pixel & kColourBits;
    }
}

// Gives source row sy scaled across, reusing one of the two kept lines when it already holds that
// row. Only columns x0 up to x1 of the result are filled. The rows must be asked for from top to
// bottom: then fetching the lower row of a blend replaces an older line, not the upper row still
// in use.
const std::uint32_t* SmoothScaler::scaledRow(const std::uint8_t* src, int srcPitch, int sy, int x0,
                                             int x1) {
    for (int i = 0; i < 2; ++i) {
        if (lineRow_[i] == sy) return line_[i].data();
    }
    // Replace the line the rows below no longer need: the one further up.
    const int slot = lineRow_[0] < lineRow_[1] ? 0 : 1;
    std::vector<std::uint32_t>& line = line_[slot];
    line.resize(static_cast<std::size_t>(dstWidth_));
    const auto* from =
        reinterpret_cast<const std::uint32_t*>(src + static_cast<std::size_t>(sy) * srcPitch);
    // A source one pixel wide has no pair to load, so its single colour fills the line.
    if (srcWidth_ > 1) {
        blendPairs(from, columns_.data(), pairWeights_.data(), x0, x1, line.data());
    } else {
        std::fill(line.begin() + x0, line.begin() + x1, from[0] & kColourBits);
    }
    lineRow_[slot] = sy;
    return line.data();
}

void SmoothScaler::scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                           int dstWidth, int dstHeight, int dstPitch, const Viewport* part) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    // The column tables depend on the two widths alone, so repeated calls at one size, whatever
    // part they draw, reuse them.
    if (srcWidth != srcWidth_ || dstWidth != dstWidth_) {
        makeTaps(columns_, srcWidth, dstWidth, true);
        pairWeights_.resize(columns_.size() * 8);
        for (std::size_t x = 0; x < columns_.size(); ++x) {
            const auto w = static_cast<std::uint16_t>(columns_[x].weight);
            for (int i = 0; i < 4; ++i) {
                pairWeights_[8 * x + i] = static_cast<std::uint16_t>(256 - w);
                pairWeights_[8 * x + 4 + i] = w;
            }
        }
        srcWidth_ = srcWidth;
        dstWidth_ = dstWidth;
    }
    if (srcHeight != srcHeight_ || dstHeight != dstHeight_) {
        // Rows are fetched one by one through scaledRow, so the last row may stand alone and needs
        // no pair.
        makeTaps(rows_, srcHeight, dstHeight, false);
        srcHeight_ = srcHeight;
        dstHeight_ = dstHeight;
    }
    const Viewport area = clipped(part, dstWidth, dstHeight);
    if (area.width == 0) return;
    // The kept lines hold only this call's columns.
    lineRow_[0] = lineRow_[1] = -1;
    const auto* in = static_cast<const std::uint8_t*>(src);
    auto* out = static_cast<std::uint8_t*>(dst);
    const int x0 = area.x, x1 = area.x + area.width;
    const std::size_t bytes = static_cast<std::size_t>(area.width) * 4;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const Tap& t = rows_[static_cast<std::size_t>(y)];
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * dstPitch);
        const std::uint32_t* upper = scaledRow(in, srcPitch, t.first, x0, x1);
        // Nothing of the second row is needed, so it is not scaled at all. At equal heights this
        // holds for every row.
        if (t.weight == 0) {
            std::memcpy(row + x0, upper + x0, bytes);
            continue;
        }
        const std::uint32_t* lower = scaledRow(in, srcPitch, t.second, x0, x1);
        blendRows(reinterpret_cast<const std::uint8_t*>(upper + x0),
                  reinterpret_cast<const std::uint8_t*>(lower + x0),
                  reinterpret_cast<std::uint8_t*>(row + x0), bytes,
                  static_cast<std::uint16_t>(t.weight));
    }
}

}  // namespace qf::platform
