// Full-screen scaling: every destination pixel takes its nearest source pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/platform/scale.h"

namespace qf::platform {
namespace {

struct ScaleCase {
    int srcWidth, srcHeight, dstWidth, dstHeight;
};

TEST(NearestScaler, EachPixelComesFromItsNearestSource) {
    const ScaleCase cases[] = {
        {2, 2, 4, 4}, {3, 2, 7, 5}, {640, 480, 1440, 1080}, {640, 480, 320, 240}, {5, 3, 5, 3},
    };
    NearestScaler scaler;  // one scaler across sizes: its column table must follow
    for (const auto& c : cases) {
        std::vector<std::uint32_t> src(static_cast<std::size_t>(c.srcWidth) * c.srcHeight);
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint32_t>(i);
        // One spare column on each side shows nothing is written past the row.
        const int pitchPixels = c.dstWidth + 2;
        std::vector<std::uint32_t> dst(static_cast<std::size_t>(pitchPixels) * c.dstHeight,
                                       0xDEADBEEF);
        scaler.scale32(src.data(), c.srcWidth, c.srcHeight, c.srcWidth * 4, dst.data() + 1,
                       c.dstWidth, c.dstHeight, pitchPixels * 4);
        for (int y = 0; y < c.dstHeight; ++y) {
            const std::uint32_t* row = dst.data() + static_cast<std::size_t>(y) * pitchPixels;
            ASSERT_EQ(row[0], 0xDEADBEEFu);
            ASSERT_EQ(row[c.dstWidth + 1], 0xDEADBEEFu);
            for (int x = 0; x < c.dstWidth; ++x) {
                const int sx = x * c.srcWidth / c.dstWidth;
                const int sy = y * c.srcHeight / c.dstHeight;
                ASSERT_EQ(row[x + 1], static_cast<std::uint32_t>(sy * c.srcWidth + sx))
                    << c.dstWidth << "x" << c.dstHeight << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace qf::platform
