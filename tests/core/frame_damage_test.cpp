// Finding and copying the changed tiles of a frame, and the rectangles that
// are sent to the window.
#include "framework/core/frame_damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using qf::platform::FrameRect;

// A 32-bit picture of 100 by 40 pixels: three full tile columns and a cut
// one, two full tile bands and a cut one.
constexpr int kWidth = 100, kHeight = 40;

struct Case {
    const char* what;
    std::vector<FrameRect> painted;  // changed in the next frame
    std::vector<FrameRect> expected;
};

TEST(FrameDamage, ListsAndCopiesTheChangedTiles) {
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"one pixel", {{40, 20, 1, 1}}, {{32, 16, 32, 16}}},
        {"two tiles of one band join", {{30, 0, 4, 2}}, {{0, 0, 64, 16}}},
        {"a column through every band, the last one cut", {{70, 0, 1, 40}}, {{64, 0, 32, 40}}},
        {"the cut right column", {{99, 39, 1, 1}}, {{96, 32, 4, 8}}},
        {"bands of other columns stay apart",
         {{0, 0, 1, 1}, {0, 16, 40, 1}},
         {{0, 0, 32, 16}, {0, 16, 64, 16}}},
        {"a gap in a band makes two runs",
         {{0, 0, 1, 1}, {70, 0, 1, 1}},
         {{0, 0, 32, 16}, {64, 0, 32, 16}}},
        {"everything", {{0, 0, kWidth, kHeight}}, {{0, 0, kWidth, kHeight}}},
    };
    for (const Case& c : cases) {
        // Rows wider than the picture, as a surface's pitch may be.
        const int pitch = kWidth * 4 + 12;
        std::vector<std::uint8_t> shown(pitch * kHeight, 0x11);
        std::vector<std::uint8_t> next = shown;
        for (const FrameRect& r : c.painted) {
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) next[y * pitch + x * 4 + 1] = 0x77;
        }
        std::vector<FrameRect> changed{{1, 2, 3, 4}};  // emptied first
        qf::frame::copyChanged({shown.data(), pitch}, {next.data(), pitch}, kWidth, kHeight, 4,
                               &changed);
        EXPECT_EQ(changed, c.expected) << c.what;
        for (int y = 0; y < kHeight; ++y) {
            ASSERT_EQ(0, std::memcmp(&shown[y * pitch], &next[y * pitch], kWidth * 4))
                << c.what << ": row " << y << " not copied";
        }
    }
}

TEST(FrameDamage, ComparesEveryByteOfAPixel) {
    // A change in the third byte of a 24-bit pixel, at the end of a tile.
    constexpr int kW = 64, kH = 16, kPitch = kW * 3;
    std::vector<std::uint8_t> shown(kPitch * kH, 0), next(kPitch * kH, 0);
    next[5 * kPitch + 31 * 3 + 2] = 1;
    std::vector<FrameRect> changed;
    qf::frame::copyChanged({shown.data(), kPitch}, {next.data(), kPitch}, kW, kH, 3, &changed);
    EXPECT_EQ(changed, (std::vector<FrameRect>{{0, 0, 32, 16}}));
    EXPECT_EQ(shown, next);
}

TEST(FrameDamage, LooksOnlyWhereTheFrameMayHaveChanged) {
    constexpr int kPitch = kWidth * 4;
    std::vector<std::uint8_t> shown(kPitch * kHeight, 0), next = shown;
    next[2 * kPitch + 2 * 4] = 1;    // tile (0, 0)
    next[20 * kPitch + 70 * 4] = 1;  // tile (2, 1)
    qf::frame::TileMask within(kWidth, kHeight);
    within.mark(RECT{64, 16, 65, 17});
    EXPECT_EQ(within.count(), 1);
    std::vector<FrameRect> changed;
    qf::frame::copyChanged({shown.data(), kPitch}, {next.data(), kPitch}, kWidth, kHeight, 4,
                           &changed, &within);
    EXPECT_EQ(changed, (std::vector<FrameRect>{{64, 16, 32, 16}}));
    EXPECT_EQ(shown[20 * kPitch + 70 * 4], 1);
    EXPECT_EQ(shown[2 * kPitch + 2 * 4], 0) << "a tile not named is left alone";
    // Marks reach every tile a rectangle touches, and none off the picture.
    within.clear();
    within.mark(RECT{-10, -10, 33, 1});
    within.mark(RECT{200, 0, 300, 10});
    std::vector<FrameRect> tiles;
    within.rectangles(&tiles);
    EXPECT_EQ(tiles, (std::vector<FrameRect>{{0, 0, 64, 16}}));
}

}  // namespace
