#include "framework/platform/scale.h"

#include <algorithm>
#include <cstring>

namespace qf::platform {

namespace {

// The whole destination, or `part` clipped to it.
Viewport clipped(const Viewport* part, int dstWidth, int dstHeight) {
    Viewport v{0, 0, dstWidth, dstHeight};
    if (!part) return v;
    const int x0 = std::max(part->x, 0);
    const int y0 = std::max(part->y, 0);
    const int x1 = std::min(part->x + part->width, dstWidth);
    const int y1 = std::min(part->y + part->height, dstHeight);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// A blend of two XRGB pixels, `weight` (0 to 256) of the second.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, unsigned weight) {
    const unsigned keep = 256 - weight;
    const std::uint32_t rb = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8;
    const std::uint32_t g = ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

}  // namespace

Viewport scaledPart(int x, int y, int width, int height, int srcWidth, int srcHeight, int dstWidth,
                    int dstHeight) {
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return {};
    // One source pixel more on each side: a filtered pixel mixes its
    // neighbours, and rounding moves an edge by less than that.
    auto low = [](int s, int src, int dst) {
        return static_cast<int>(std::max(0LL, static_cast<long long>(s - 1) * dst / src));
    };
    auto high = [](int s, int src, int dst) {
        const long long e = (static_cast<long long>(s + 1) * dst + src - 1) / src;
        return static_cast<int>(std::min<long long>(e, dst));
    };
    const int x0 = low(x, srcWidth, dstWidth), x1 = high(x + width, srcWidth, dstWidth);
    const int y0 = low(y, srcHeight, dstHeight), y1 = high(y + height, srcHeight, dstHeight);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void NearestScaler::scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                            int dstWidth, int dstHeight, int dstPitch, const Viewport* part) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    if (srcWidth != srcWidth_ || dstWidth != dstWidth_) {
        columns_.resize(static_cast<std::size_t>(dstWidth));
        for (int x = 0; x < dstWidth; ++x) {
            columns_[static_cast<std::size_t>(x)] =
                static_cast<int>(static_cast<long long>(x) * srcWidth / dstWidth);
        }
        srcWidth_ = srcWidth;
        dstWidth_ = dstWidth;
    }
    const Viewport area = clipped(part, dstWidth, dstHeight);
    const auto* in = static_cast<const std::uint8_t*>(src);
    auto* out = static_cast<std::uint8_t*>(dst);
    const int* columns = columns_.data();
    const std::size_t rowBytes = static_cast<std::size_t>(area.width) * 4;
    int previous = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * srcHeight / dstHeight);
        auto* row =
            reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * dstPitch) + area.x;
        if (sy == previous) {
            // Rows repeat when scaling up: copy the row just made.
            std::memcpy(row, reinterpret_cast<const std::uint8_t*>(row) - dstPitch, rowBytes);
            continue;
        }
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(in + static_cast<std::size_t>(sy) * srcPitch);
        for (int x = area.x; x < area.x + area.width; ++x) row[x - area.x] = from[columns[x]];
        previous = sy;
    }
}

void SmoothScaler::makeTaps(std::vector<Tap>& taps, int src, int dst) {
    taps.resize(static_cast<std::size_t>(dst));
    for (int d = 0; d < dst; ++d) {
        // The centre of destination pixel d, in source pixels, in 1/256ths.
        const long long c = ((2LL * d + 1) * src * 256) / (2LL * dst) - 128;
        const long long at = std::clamp<long long>(c, 0, (src - 1) * 256LL);
        Tap& t = taps[static_cast<std::size_t>(d)];
        t.first = static_cast<int>(at >> 8);
        t.second = std::min(t.first + 1, src - 1);
        t.weight = static_cast<unsigned>(at & 255);
    }
}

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
    for (int x = x0; x < x1; ++x) {
        const Tap& t = columns_[static_cast<std::size_t>(x)];
        line[static_cast<std::size_t>(x)] = blend(from[t.first], from[t.second], t.weight);
    }
    lineRow_[slot] = sy;
    return line.data();
}

void SmoothScaler::scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                           int dstWidth, int dstHeight, int dstPitch, const Viewport* part) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    if (srcWidth != srcWidth_ || dstWidth != dstWidth_) {
        makeTaps(columns_, srcWidth, dstWidth);
        srcWidth_ = srcWidth;
        dstWidth_ = dstWidth;
    }
    if (srcHeight != srcHeight_ || dstHeight != dstHeight_) {
        makeTaps(rows_, srcHeight, dstHeight);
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
    for (int y = area.y; y < area.y + area.height; ++y) {
        const Tap& t = rows_[static_cast<std::size_t>(y)];
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * dstPitch);
        const std::uint32_t* upper = scaledRow(in, srcPitch, t.first, x0, x1);
        if (t.weight == 0) {
            std::memcpy(row + x0, upper + x0, static_cast<std::size_t>(area.width) * 4);
            continue;
        }
        const std::uint32_t* lower = scaledRow(in, srcPitch, t.second, x0, x1);
        for (int x = x0; x < x1; ++x) row[x] = blend(upper[x], lower[x], t.weight);
    }
}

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

void AreaScaler::scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                         int dstWidth, int dstHeight, int dstPitch, const Viewport* part) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    if (srcWidth != srcWidth_ || dstWidth != dstWidth_) {
        makeSpans(columns_, srcWidth, dstWidth);
        srcWidth_ = srcWidth;
        dstWidth_ = dstWidth;
    }
    if (srcHeight != srcHeight_ || dstHeight != dstHeight_) {
        makeSpans(rows_, srcHeight, dstHeight);
        srcHeight_ = srcHeight;
        dstHeight_ = dstHeight;
    }
    const Viewport area = clipped(part, dstWidth, dstHeight);
    const auto* in = static_cast<const std::uint8_t*>(src);
    auto* out = static_cast<std::uint8_t*>(dst);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const Span& r = rows_[static_cast<std::size_t>(y)];
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * dstPitch);
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Span& c = columns_[static_cast<std::size_t>(x)];
            // Each channel's sum of weights is 65536: rounded to a byte.
            std::uint32_t red = 1u << 15, green = 1u << 15, blue = 1u << 15;
            for (int i = 0; i < r.count; ++i) {
                const auto* from = reinterpret_cast<const std::uint32_t*>(
                                       in + static_cast<std::size_t>(r.first + i) * srcPitch) +
                                   c.first;
                for (int j = 0; j < c.count; ++j) {
                    const std::uint32_t w = r.weight[i] * c.weight[j];
                    red += ((from[j] >> 16) & 0xFFu) * w;
                    green += ((from[j] >> 8) & 0xFFu) * w;
                    blue += (from[j] & 0xFFu) * w;
                }
            }
            row[x] = (red >> 16) << 16 | (green >> 16) << 8 | (blue >> 16);
        }
    }
}

}  // namespace qf::platform
