// Area scaling, in two passes over whole pixels: the source rows a
// destination row covers summed down, then the columns each pixel covers.
#include <cstring>

#include "framework/platform/cpu_dispatch.h"
#include "framework/platform/scale.h"
#include "framework/platform/scale_lanes.h"

namespace qf::platform {

using namespace lanes;

void AreaScaler::makeSpans(std::vector<Span>& spans, int src, int dst) {
    spans.assign(static_cast<std::size_t>(dst), Span{});
    for (int d = 0; d < dst; ++d) {
        // Destination pixel d covers [d * src / dst, (d + 1) * src / dst) of
        // the source: in source pixels times dst, so all is whole.
        const long long begin = static_cast<long long>(d) * src;
        const long long end = begin + src;
        Span& s = spans[static_cast<std::size_t>(d)];
        s.first = static_cast<int>(begin / dst);
        unsigned given = 0;
        for (long long p = s.first; p * dst < end && s.count < kMaxSpan; ++p) {
            const long long from = std::max(begin, p * dst);
            const long long to = std::min(end, (p + 1) * dst);
            const unsigned w = static_cast<unsigned>((to - from) * 256 / src);
            s.weight[s.count++] = w;
            given += w;
        }
        // What rounding left over goes to the largest share.
        unsigned* largest = std::max_element(s.weight, s.weight + s.count);
        *largest += 256 - given;
    }
}

// The weights of a span sum to 256, so a byte's sum is at most 255 * 256:
// whole in 16 bits.
QF_CPU_DISPATCH void AreaScaler::sumRows(const std::uint8_t* row, int pitch, const Span& span,
                                         std::size_t bytes, std::uint16_t* sums) {
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        U16x16 sum = {};
        for (int r = 0; r < span.count; ++r) {
            U8x16 v;
            std::memcpy(&v, row + static_cast<std::ptrdiff_t>(r) * pitch + i, 16);
            sum += __builtin_convertvector(v, U16x16) * static_cast<std::uint16_t>(span.weight[r]);
        }
        std::memcpy(sums + i, &sum, 32);
    }
    for (; i < bytes; ++i) {
        unsigned sum = 0;
        for (int r = 0; r < span.count; ++r) sum += row[r * pitch + i] * span.weight[r];
        sums[i] = static_cast<std::uint16_t>(sum);
    }
}

namespace {

// `Taps` source pixels' row sums times their lanes' weights, added: a
// pixel's four channels times 65536.
template <int Taps>
inline __attribute__((always_inline)) U32x4 weighed(const std::uint16_t* sums,
                                                    const std::uint32_t* weights) {
    if constexpr (Taps == 2) {
        U16x8 v;
        std::memcpy(&v, sums, 16);
        U32x8 w;
        std::memcpy(&w, weights, 32);
        const U32x8 p = __builtin_convertvector(v, U32x8) * w;
        return __builtin_shufflevector(p, p, 0, 1, 2, 3) +
               __builtin_shufflevector(p, p, 4, 5, 6, 7);
    } else {
        U16x16 v;
        std::memcpy(&v, sums, 32);
        U32x16 w;
        std::memcpy(&w, weights, 64);
        const U32x16 p = __builtin_convertvector(v, U32x16) * w;
        const U32x8 half = __builtin_shufflevector(p, p, 0, 1, 2, 3, 4, 5, 6, 7) +
                           __builtin_shufflevector(p, p, 8, 9, 10, 11, 12, 13, 14, 15);
        return __builtin_shufflevector(half, half, 0, 1, 2, 3) +
               __builtin_shufflevector(half, half, 4, 5, 6, 7);
    }
}

// Destination columns [x0, x1), each from its span's row sums.
template <int Taps, typename Span>
inline __attribute__((always_inline)) void columnsOf(const std::uint16_t* sums, int base,
                                                     const Span* spans,
                                                     const std::uint32_t* weights, int x0, int x1,
                                                     std::uint32_t* row) {
    for (int x = x0; x < x1; ++x) {
        const int first = spans[x].first;
        const U32x4 sum = weighed<Taps>(sums + static_cast<std::ptrdiff_t>(first - base) * 4,
                                        weights + static_cast<std::ptrdiff_t>(x) * 16) +
                          (1u << 15);
        // Each channel's weights sum to 65536: rounded to a byte, the low
        // byte of each lane (a shuffle; a conversion goes lane by lane).
        const U8x16 lanes = reinterpret_cast<U8x16>(sum >> 16);
        const U8x4 bytes = __builtin_shufflevector(lanes, lanes, 0, 4, 8, 12);
        std::uint32_t pixel;
        std::memcpy(&pixel, &bytes, 4);
        row[x] = pixel & kColourBits;
    }
}

}  // namespace

QF_CPU_DISPATCH void AreaScaler::sumColumns(const std::uint16_t* sums, int base, const Span* spans,
                                            const std::uint32_t* weights, int taps, int x0, int x1,
                                            std::uint32_t* row) {
    static_assert(kMaxSpan == 4, "a column's weights are 16 lanes");
    if (taps == 2) {
        columnsOf<2>(sums, base, spans, weights, x0, x1, row);
    } else {
        columnsOf<4>(sums, base, spans, weights, x0, x1, row);
    }
}

void AreaScaler::scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                         int dstWidth, int dstHeight, int dstPitch, const Viewport* part) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    if (srcWidth != srcWidth_ || dstWidth != dstWidth_) {
        makeSpans(columns_, srcWidth, dstWidth);
        columnWeights_.assign(columns_.size() * 4 * kMaxSpan, 0);
        columnTaps_ = 2;
        for (std::size_t x = 0; x < columns_.size(); ++x) {
            const Span& c = columns_[x];
            if (c.count > 2) columnTaps_ = kMaxSpan;
            for (int j = 0; j < c.count; ++j) {
                for (int lane = 0; lane < 4; ++lane) {
                    columnWeights_[x * 4 * kMaxSpan + 4 * j + lane] = c.weight[j];
                }
            }
        }
        srcWidth_ = srcWidth;
        dstWidth_ = dstWidth;
    }
    if (srcHeight != srcHeight_ || dstHeight != dstHeight_) {
        makeSpans(rows_, srcHeight, dstHeight);
        srcHeight_ = srcHeight;
        dstHeight_ = dstHeight;
    }
    const Viewport area = clipped(part, dstWidth, dstHeight);
    if (area.width == 0) return;
    const int x0 = area.x, x1 = area.x + area.width;
    // The source columns the part covers.
    const Span& last = columns_[static_cast<std::size_t>(x1 - 1)];
    const int base = columns_[static_cast<std::size_t>(x0)].first;
    const std::size_t bytes = static_cast<std::size_t>(last.first + last.count - base) * 4;
    // The last columns read up to kMaxSpan pixels, weighing those past
    // their count by 0.
    sums_.assign(bytes + 4 * kMaxSpan, 0);
    const auto* in = static_cast<const std::uint8_t*>(src) + static_cast<std::size_t>(base) * 4;
    auto* out = static_cast<std::uint8_t*>(dst);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const Span& r = rows_[static_cast<std::size_t>(y)];
        sumRows(in + static_cast<std::size_t>(r.first) * srcPitch, srcPitch, r, bytes,
                sums_.data());
        sumColumns(sums_.data(), base, columns_.data(), columnWeights_.data(), columnTaps_, x0, x1,
                   reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * dstPitch));
    }
}

}  // namespace qf::platform
