// A scaled frame sends, of the tiles it damaged, only those that differ
// from the frame the window shows.
#include "framework/core/shown_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using qf::platform::FrameRect;

// A picture of 64 by 32 units (two by two damage tiles) at 2x: 128 by 64
// pixels of 32 bits, four by four compared tiles.
constexpr int kScale = 2, kWidth = 128, kHeight = 64, kBytes = 4;

qf::frame::TileMask damageOf(int column, int row) {
    qf::frame::TileMask damage(kWidth / kScale, kHeight / kScale);
    const int x = column * qf::frame::kTileWidth, y = row * qf::frame::kTileHeight;
    damage.mark(RECT{x, y, x + qf::frame::kTileWidth, y + qf::frame::kTileHeight});
    return damage;
}

struct Step {
    const char* what;
    FrameRect painted;  // a pixel changed before this frame, if wide
    int damagedColumn, damagedRow;
    bool forgetFirst;
    std::vector<FrameRect> expected;
};

TEST(ShownFrame, SendsOnlyTheDamagedTilesThatDiffer) {
    const Step steps[] = {
        {"nothing shown yet: the damage as it is", {}, 0, 0, false, {{0, 0, 64, 32}}},
        {"a damaged tile that ends as it was is not sent", {}, 0, 0, false, {}},
        {"a changed pixel sends its tile only", {40, 20, 1, 1}, 0, 0, false, {{32, 16, 32, 16}}},
        {"nothing is looked at outside the damage", {100, 50, 1, 1}, 0, 0, false, {}},
        {"that change is sent once damaged", {}, 1, 1, false, {{96, 48, 32, 16}}},
        {"after another way of sending, the damage as it is", {}, 1, 0, true, {{64, 0, 64, 32}}},
        {"and then compared again", {}, 1, 0, false, {}},
    };
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight * kBytes, 7);
    qf::frame::ShownFrame shown;
    std::vector<FrameRect> changed;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.painted.width > 0) {
            frame[(static_cast<std::size_t>(s.painted.y) * kWidth + s.painted.x) * kBytes] ^= 0xff;
        }
        if (s.forgetFirst) shown.forget();
        shown.changedWithin({frame.data(), kWidth * kBytes}, kWidth, kHeight, kBytes, kScale,
                            damageOf(s.damagedColumn, s.damagedRow), &changed);
        ASSERT_EQ(changed.size(), s.expected.size());
        for (std::size_t i = 0; i < changed.size(); ++i) {
            EXPECT_EQ(changed[i].x, s.expected[i].x);
            EXPECT_EQ(changed[i].y, s.expected[i].y);
            EXPECT_EQ(changed[i].width, s.expected[i].width);
            EXPECT_EQ(changed[i].height, s.expected[i].height);
        }
    }
}

TEST(ShownFrame, AFrameOfAnotherSizeIsNotComparedWithTheLast) {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight * kBytes, 0);
    qf::frame::ShownFrame shown;
    std::vector<FrameRect> changed;
    shown.changedWithin({frame.data(), kWidth * kBytes}, kWidth, kHeight, kBytes, kScale,
                        damageOf(0, 0), &changed);
    // The same bytes read as a frame half as wide at 1x: nothing to compare.
    qf::frame::TileMask damage(kWidth / 2, kHeight);
    damage.mark(RECT{0, 0, 32, 16});
    shown.changedWithin({frame.data(), kWidth * kBytes}, kWidth / 2, kHeight, kBytes, 1, damage,
                        &changed);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].width, 32);
    EXPECT_EQ(changed[0].height, 16);
}

// The window's last frame is kept as one hash a tile, not as a copy: every
// byte of a tile counts, in whole tiles and in those the frame's edge cuts
// (widths of no whole word), at every depth.
TEST(ShownFrame, EveryChangedByteIsFound) {
    constexpr int kW = 70, kH = 20;  // the last column of tiles 6 pixels wide, the last row 4
    for (int bytes : {2, 3, 4}) {
        SCOPED_TRACE(bytes);
        const int pitch = kW * bytes + 4;  // rows padded, as surfaces may be
        std::vector<std::uint8_t> frame(static_cast<std::size_t>(pitch) * kH);
        for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
        qf::frame::TileMask all(kW, kH);
        all.markAll();
        qf::frame::ShownFrame shown;
        std::vector<FrameRect> changed;
        shown.changedWithin({frame.data(), pitch}, kW, kH, bytes, 1, all, &changed);
        int missed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW * bytes; ++x) {
                std::uint8_t& b = frame[static_cast<std::size_t>(y) * pitch + x];
                const int column = x / bytes / qf::frame::kTileWidth;
                const int row = y / qf::frame::kTileHeight;
                for (int pass = 0; pass < 2; ++pass) {
                    b ^= static_cast<std::uint8_t>(1 << ((x + y) % 8));  // changed, then back
                    shown.changedWithin({frame.data(), pitch}, kW, kH, bytes, 1, all, &changed);
                    missed +=
                        !(changed.size() == 1 && changed[0].x == column * qf::frame::kTileWidth &&
                          changed[0].y == row * qf::frame::kTileHeight);
                }
            }
        EXPECT_EQ(missed, 0);
        shown.changedWithin({frame.data(), pitch}, kW, kH, bytes, 1, all, &changed);
        EXPECT_TRUE(changed.empty()) << "back as it was, nothing to send";
    }
}

}  // namespace
