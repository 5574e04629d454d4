/*
 * Maps a changed source rectangle to the destination area it can affect, and enlarges or shrinks
 * 32-bit pictures by picking one source pixel per destination pixel. The column table stays in the
 * scaler between calls, so repeated presents at the same widths skip rebuilding it, while source
 * rows are worked out afresh in each call.
 */
#include "framework/platform/scale.h"

#include <algorithm>
#include <cstring>

#include "framework/platform/scale_lanes.h"

namespace qf::platform {

using lanes::clipped;

Viewport scaledPart(int x, int y, int width, int height, int srcWidth, int srcHeight, int dstWidth,
                    int dstHeight) {
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return {};
    // One source pixel more on each side: a filtered pixel mixes its
    // neighbours, and rounding moves an edge by less than that.
    auto low = [](int s, int src, int dst) {
        return static_cast<int>(std::max(0LL, static_cast<long long>(s - 1) * dst / src));
    };
    auto high = [](int s, int src, int dst) {
        // Rounds up, as the end is exclusive: scaling 640 to 960, source columns 10 to 19 give 13
        // (9 * 1.5 cut down) up to 32 (21 * 1.5 rounded up).
        const long long e = (static_cast<long long>(s + 1) * dst + src - 1) / src;
        return static_cast<int>(std::min<long long>(e, dst));
    };
    const int x0 = low(x, srcWidth, dstWidth), x1 = high(x + width, srcWidth, dstWidth);
    const int y0 = low(y, srcHeight, dstHeight), y1 = high(y + height, srcHeight, dstHeight);
    // A rectangle wholly outside the source ends up empty or reversed after the clamping.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void NearestScaler::scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                            int dstWidth, int dstHeight, int dstPitch, const Viewport* part) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    // Heights don't matter to this table. It spans the full width even when a part is asked for,
    // so later calls can use any other part.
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
    // No source row is -1, so the first row is always sampled; the row above it may lie outside
    // the part and hold older pixels.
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

}  // namespace qf::platform
