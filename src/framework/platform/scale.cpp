#include "framework/platform/scale.h"

#include <cstring>

namespace qf::platform {

void NearestScaler::scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                            int dstWidth, int dstHeight, int dstPitch) {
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
    const auto* in = static_cast<const std::uint8_t*>(src);
    auto* out = static_cast<std::uint8_t*>(dst);
    const int* columns = columns_.data();
    int previous = -1;
    for (int y = 0; y < dstHeight; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * srcHeight / dstHeight);
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * dstPitch);
        if (sy == previous) {
            // Rows repeat when scaling up: copy the row just made.
            std::memcpy(row, out + static_cast<std::size_t>(y - 1) * dstPitch,
                        static_cast<std::size_t>(dstWidth) * 4);
            continue;
        }
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(in + static_cast<std::size_t>(sy) * srcPitch);
        for (int x = 0; x < dstWidth; ++x) row[x] = from[columns[x]];
        previous = sy;
    }
}

}  // namespace qf::platform
