// The rounded frame (the dialogs' focus ring): at 1x its pixels as they
// always were; at a larger scale its sides on the same units and its
// corners drawn round at the surface's pixels, the same whether drawn at
// once or kept for the end of the frame, and cut by the surface's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/dd_surface.h"
#include "framework/core/round_frame.h"
#include "support/kept_drawing.h"
#include "support/surface_pixels.h"

namespace {

using qf::platform::PixelFormat;
using velmora::test::inkAt;

constexpr std::uint32_t kPixel = 0x00C86432u;

std::vector<std::string> art(const QF_ddSurface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.getPixelHeight(); ++y) {
        std::string row;
        for (int x = 0; x < s.getPixelWidth(); ++x) row += inkAt(s, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(RoundFrame, At1xItsCornersAreCutOneStepIn) {
    QF_ddSurface s(nullptr, 12, 9, PixelFormat::xrgb8888(), "1x");
    qf::draw::roundFrame(&s, RECT{1, 1, 11, 9}, 2, kPixel);
    const std::vector<std::string> expected = {
        "............",  //
        "....####....",  //
        "..########..",  //
        "..##....##..",  //
        ".##......##.",  //
        ".##......##.",  //
        "..##....##..",  //
        "..########..",  //
        "....####....",  //
    };
    EXPECT_EQ(art(s), expected);
}

// The frame round (4, 3)-(28, 21), 3 wide, on a surface 32 by 24 units.
constexpr RECT kOuter{4, 3, 28, 21};
constexpr int kThickness = 3;
constexpr int kCorner = kThickness + 1;

bool inCornerBox(int ux, int uy) {
    const bool nearX = ux < kOuter.left + kCorner || ux >= kOuter.right - kCorner;
    const bool nearY = uy < kOuter.top + kCorner || uy >= kOuter.bottom - kCorner;
    return nearX && nearY;
}

TEST(RoundFrame, AtLargerScalesItsCornersAreDrawnRound) {
    const PixelFormat formats[] = {PixelFormat::xrgb8888(), PixelFormat::rgb565()};
    for (const PixelFormat& format : formats) {
        QF_ddSurface one(nullptr, 32, 24, format, "1x");
        qf::draw::roundFrame(&one, kOuter, kThickness, kPixel);
        for (int scale : {2, 3, 4}) {
            SCOPED_TRACE(std::to_string(scale) + "x, " + std::to_string(format.bitsPerPixel) +
                         " bits");
            QF_ddSurface s(nullptr, 32, 24, format, "scaled");
            s.setScale(scale);
            qf::draw::roundFrame(&s, kOuter, kThickness, kPixel);
            const int pw = s.getPixelWidth(), ph = s.getPixelHeight();
            int cornerInk = 0;
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x) {
                    const int ux = x / scale, uy = y / scale;
                    if (!inCornerBox(ux, uy)) {
                        // The sides, and everything off the frame, as at 1x.
                        ASSERT_EQ(inkAt(s, x, y), inkAt(one, ux, uy)) << x << "," << y;
                        continue;
                    }
                    // Mirrored across the frame's middle, as the frame is.
                    const int mx = (kOuter.left + kOuter.right) * scale - 1 - x;
                    const int my = (kOuter.top + kOuter.bottom) * scale - 1 - y;
                    ASSERT_EQ(inkAt(s, x, y), inkAt(s, mx, y)) << x << "," << y;
                    ASSERT_EQ(inkAt(s, x, y), inkAt(s, x, my)) << x << "," << y;
                    cornerInk += inkAt(s, x, y);
                }
            // Round, not 1x's steps enlarged: the outer corner pixel is
            // left out and the quarter ring goes on into it.
            const int left = kOuter.left * scale, top = kOuter.top * scale;
            EXPECT_FALSE(inkAt(s, left, top));
            EXPECT_TRUE(inkAt(s, left, (kOuter.top + kCorner) * scale - 1));
            EXPECT_TRUE(inkAt(s, (kOuter.left + kCorner) * scale - 1, top));
            // Where the corner meets a side, the ring is the side's width.
            for (int t = 0; t < kThickness * scale; ++t) {
                EXPECT_TRUE(inkAt(s, (kOuter.left + kCorner) * scale - 1, top + t)) << t;
                EXPECT_TRUE(inkAt(s, left + t, (kOuter.top + kCorner) * scale - 1)) << t;
            }
            EXPECT_FALSE(inkAt(s, (kOuter.left + kCorner) * scale - 1, top + kThickness * scale));
            EXPECT_GT(cornerInk, 0);
        }
    }
}

TEST(RoundFrame, KeptCornersDrawWhatDrawingAtOnceDrawsAndStayOnTheSurface) {
    // Wholly on the surface, and hanging over its top-left and bottom-right.
    const RECT frames[] = {kOuter, RECT{-3, -2, 14, 10}, RECT{20, 14, 36, 30}};
    for (int scale : {1, 2, 4}) {
        for (const RECT& outer : frames) {
            SCOPED_TRACE(std::to_string(scale) + "x at " + std::to_string(outer.left) + "," +
                         std::to_string(outer.top));
            const auto both = velmora::test::drawBothWays(32, 24, scale, [&](QF_ddSurface& s) {
                qf::draw::roundFrame(&s, outer, kThickness, kPixel);
            });
            EXPECT_EQ(art(*both.kept), art(*both.direct));
        }
    }
}

}  // namespace
