// Scaling the picture into a window: nearest pixels for whole multiples,
// bilinear filtering for other sizes, and parts of the destination alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/platform/scale.h"
#include "platform/scale_reference.h"

namespace qf::platform {
namespace {

// Source and destination sizes in pixels.
struct ScaleCase {
    int srcWidth, srcHeight, dstWidth, dstHeight;
};

// Every source pixel holds its own index, so a wrong result tells which source pixel was taken.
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
        // The picture starts one pixel into the row, after the left spare column. Pitches are in
        // bytes here, hence the factors of 4.
        scaler.scale32(src.data(), c.srcWidth, c.srcHeight, c.srcWidth * 4, dst.data() + 1,
                       c.dstWidth, c.dstHeight, pitchPixels * 4);
        for (int y = 0; y < c.dstHeight; ++y) {
            const std::uint32_t* row = dst.data() + static_cast<std::size_t>(y) * pitchPixels;
            // The spare columns must still hold the fill value after the whole picture has been
            // written.
            ASSERT_EQ(row[0], 0xDEADBEEFu);
            ASSERT_EQ(row[c.dstWidth + 1], 0xDEADBEEFu);
            for (int x = 0; x < c.dstWidth; ++x) {
                // The division rounds down: at 640 to 1440, column 3 reads source column 1 (1920 /
                // 1440), and at 640 to 320, column 1 reads source column 2.
                const int sx = x * c.srcWidth / c.dstWidth;
                const int sy = y * c.srcHeight / c.dstHeight;
                ASSERT_EQ(row[x + 1], static_cast<std::uint32_t>(sy * c.srcWidth + sx))
                    << c.dstWidth << "x" << c.dstHeight << " at " << x << "," << y;
            }
        }
    }
}

// A picture whose channels vary independently, with sharp edges.
std::vector<std::uint32_t> pattern(int width, int height) {
    // The products wrap at 256, which makes the edges: red goes from 222 at x = 6 to 3 at x = 7.
    // The spare top byte stays zero, so an unchanged copy can be compared as whole words.
    std::vector<std::uint32_t> p(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint32_t>(
                ((x * 37) & 255) << 16 | ((y * 53) & 255) << 8 | ((x ^ y) * 11 & 255));
    return p;
}

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

// A blend whose weights sum to one cannot leave the range of its inputs, so the test needs no
// exact weights. The range is taken over up to 3 by 3 source pixels around the centre, which is
// wider than the four that are blended.
TEST(SmoothScaler, EveryPixelLiesBetweenItsFourSourceNeighbours) {
    const ScaleCase cases[] = {{2, 2, 5, 5},         {640, 480, 1024, 768}, {640, 480, 960, 720},
                               {640, 480, 500, 375}, {7, 3, 7, 3},          {1, 1, 9, 4}};
    // One scaler serves all the sizes, so tables left from the previous case would show up as
    // wrong pixels.
    SmoothScaler scaler;
    for (const auto& c : cases) {
        const auto src = pattern(c.srcWidth, c.srcHeight);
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
                // Its source neighbours lie within one pixel of its centre.
                const int cx = (2 * x + 1) * c.srcWidth / (2 * c.dstWidth);
                const int cy = (2 * y + 1) * c.srcHeight / (2 * c.dstHeight);
                for (int shift : {0, 8, 16}) {
                    // Starting with the range inside out lets the first neighbour set both ends.
                    int low = 255, high = 0;
                    // At the picture's edges the neighbourhood is cut to the rows and columns that
                    // exist; a 1 by 1 source leaves a single pixel and so demands an exact match.
                    for (int sy = std::max(cy - 1, 0); sy <= std::min(cy + 1, c.srcHeight - 1);
                         ++sy)
                        for (int sx = std::max(cx - 1, 0); sx <= std::min(cx + 1, c.srcWidth - 1);
                             ++sx) {
                            const int v =
                                channel(src[static_cast<std::size_t>(sy) * c.srcWidth + sx], shift);
                            low = std::min(low, v);
                            high = std::max(high, v);
                        }
                    const int got = channel(row[x + 1], shift);
                    ASSERT_TRUE(got >= low && got <= high)
                        << c.dstWidth << "x" << c.dstHeight << " at " << x << "," << y
                        << " channel " << shift << ": " << got << " not in " << low << ".." << high;
                }
            }
        }
    }
}

TEST(SmoothScaler, SameSizeAndFlatAreasComeOutUnchanged) {
    const auto src = pattern(7, 5);
    std::vector<std::uint32_t> dst(7 * 5);
    SmoothScaler scaler;
    // At equal sizes the reference's formula puts tap d at (2d + 1) * 128 - 128 = 256d, a whole
    // source pixel with weight 0, so nothing is blended.
    scaler.scale32(src.data(), 7, 5, 7 * 4, dst.data(), 7, 5, 7 * 4);
    EXPECT_EQ(dst, src);
    // The three channels differ, so swapped or leaking channels would be seen as well as lost
    // brightness.
    const std::vector<std::uint32_t> flat(16 * 12, 0x00C08040u);
    std::vector<std::uint32_t> big(37 * 29);
    scaler.scale32(flat.data(), 16, 12, 16 * 4, big.data(), 37, 29, 37 * 4);
    for (std::uint32_t p : big) ASSERT_EQ(p, 0x00C08040u);
}

// Reducing a picture drawn larger than it shows: each pixel the mean of
// what it covers, flat areas flat, and a part as in the whole.
TEST(AreaScaler, EachPixelIsTheMeanOfWhatItCovers) {
    AreaScaler scaler;
    // Halving: the mean of each 2 by 2 block, rounded.
    const std::vector<std::uint32_t> blocks = {0x000000u, 0x0000FFu, 0x101010u, 0x202020u,
                                               0x00FF00u, 0x0000FFu, 0x303030u, 0x404040u};
    std::vector<std::uint32_t> half(2);
    // All four pixels weigh 16384 of 65536. Green is 255 / 4 = 63.75, rounded to 0x40, and blue
    // 510 / 4 = 127.5, rounded to 0x80; cutting off would give 0x3F and 0x7F.
    scaler.scale32(blocks.data(), 4, 2, 16, half.data(), 2, 1, 8);
    EXPECT_EQ(half[0], 0x004080u);  // (0 + 0 + 0 + 0, 0 + 0 + 255 + 0, 0 + 255 + 0 + 255) / 4
    EXPECT_EQ(half[1], 0x282828u);
    // Three pixels into two: the middle one shared half and half.
    const std::vector<std::uint32_t> three = {0x000000u, 0x0000F0u, 0x0000C0u};
    std::vector<std::uint32_t> two(2);
    // With the reference's weights 171 and 85 the first blue is 240 * 85 / 256 = 79.7, rounded to
    // 80, and the second (240 * 85 + 192 * 171) / 256 = 207.9, rounded to 208.
    scaler.scale32(three.data(), 3, 1, 12, two.data(), 2, 1, 8);
    EXPECT_EQ(two[0], 0x000050u);  // (0 + 240 / 2) / 1.5
    EXPECT_EQ(two[1], 0x0000D0u);  // (240 / 2 + 192) / 1.5
    // Flat stays flat at the reductions the game makes.
    const ScaleCase cases[] = {{1920, 1440, 1440, 1080}, {1280, 960, 1000, 750}, {7, 5, 3, 2}};
    // Weights that do not divide evenly are the risk here. Seven pixels into three give 109, 109
    // and 36, which is 254; unless the missing 2 are handed out, the flat colour comes out darker.
    for (const ScaleCase& c : cases) {
        const std::vector<std::uint32_t> flat(static_cast<std::size_t>(c.srcWidth) * c.srcHeight,
                                              0x00C08040u);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(c.dstWidth) * c.dstHeight);
        scaler.scale32(flat.data(), c.srcWidth, c.srcHeight, c.srcWidth * 4, out.data(), c.dstWidth,
                       c.dstHeight, c.dstWidth * 4);
        for (std::uint32_t p : out) ASSERT_EQ(p, 0x00C08040u) << c.srcWidth << "x" << c.srcHeight;
    }
    // A part comes out as in the whole, and nothing else is written.
    const auto src = pattern(64, 48);
    // The fill value marks pixels that were not written; its top byte is not zero, so no scaled
    // pixel can equal it.
    std::vector<std::uint32_t> whole(50 * 37), alone(50 * 37, 0xDEADBEEFu);
    const Viewport part{10, 7, 13, 9};
    scaler.scale32(src.data(), 64, 48, 64 * 4, whole.data(), 50, 37, 50 * 4);
    scaler.scale32(src.data(), 64, 48, 64 * 4, alone.data(), 50, 37, 50 * 4, &part);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 50; ++x) {
            // The bounds follow from the part: 10 + 13 = 23 and 7 + 9 = 16, both exclusive.
            const bool inside = x >= 10 && x < 23 && y >= 7 && y < 16;
            ASSERT_EQ(alone[y * 50 + x], inside ? whole[y * 50 + x] : 0xDEADBEEFu) << x << "," << y;
        }
}

// Presenting a change scales only the part it can reach; that part must come
// out as it would in a whole scaling, and nothing outside it may be written.
TEST(Scalers, APartIsScaledAsInTheWholeAndAlone) {
    // The changes include a block in the middle, a single full-width row, the last pixel in the
    // bottom right corner, where the part must stop at the edge, and the whole picture.
    const struct {
        int dstWidth, dstHeight;
        int x, y, width, height;  // the changed source rectangle
    } cases[] = {
        {1024, 768, 100, 50, 54, 54},
        {1280, 960, 0, 0, 640, 1},
        {960, 720, 639, 479, 1, 1},
        {1024, 768, 0, 0, 640, 480},
    };
    const auto src = pattern(640, 480);
    for (const auto& c : cases) {
        // Turns the changed source rectangle into the destination rectangle to redraw. The same
        // part serves both scalers, so it has to cover the wider reach of the bilinear one.
        const Viewport part =
            scaledPart(c.x, c.y, c.width, c.height, 640, 480, c.dstWidth, c.dstHeight);
        // An empty part would let the comparisons below pass without scaling anything.
        ASSERT_GT(part.width, 0);
        ASSERT_LE(part.x + part.width, c.dstWidth);
        ASSERT_LE(part.y + part.height, c.dstHeight);
        const std::size_t n = static_cast<std::size_t>(c.dstWidth) * c.dstHeight;
        std::vector<std::uint32_t> whole(n), alone(n, 0xDEADBEEF), nearWhole(n),
            nearAlone(n, 0xDEADBEEF);
        SmoothScaler smooth;
        NearestScaler nearest;
        smooth.scale32(src.data(), 640, 480, 640 * 4, whole.data(), c.dstWidth, c.dstHeight,
                       c.dstWidth * 4);
        // The same scaler object draws the whole and then the part, so anything it keeps between
        // calls must not alter the second result.
        smooth.scale32(src.data(), 640, 480, 640 * 4, alone.data(), c.dstWidth, c.dstHeight,
                       c.dstWidth * 4, &part);
        nearest.scale32(src.data(), 640, 480, 640 * 4, nearWhole.data(), c.dstWidth, c.dstHeight,
                        c.dstWidth * 4);
        nearest.scale32(src.data(), 640, 480, 640 * 4, nearAlone.data(), c.dstWidth, c.dstHeight,
                        c.dstWidth * 4, &part);
        for (int y = 0; y < c.dstHeight; ++y) {
            for (int x = 0; x < c.dstWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * c.dstWidth + x;
                const bool inside = x >= part.x && x < part.x + part.width && y >= part.y &&
                                    y < part.y + part.height;
                ASSERT_EQ(alone[i], inside ? whole[i] : 0xDEADBEEFu) << x << "," << y;
                ASSERT_EQ(nearAlone[i], inside ? nearWhole[i] : 0xDEADBEEFu) << x << "," << y;
            }
        }
        // Everything the changed pixels reach lies inside the part.
        std::vector<std::uint32_t> changed = src;
        // Inverting the colour bits changes all three channels of a pixel, since no byte equals
        // its own inverse.
        for (int y = c.y; y < c.y + c.height; ++y)
            for (int x = c.x; x < c.x + c.width; ++x)
                changed[static_cast<std::size_t>(y) * 640 + x] ^= 0x00FFFFFFu;
        std::vector<std::uint32_t> after(n);
        // The whole changed picture is scaled here, without a part, to find out where the change
        // really shows.
        smooth.scale32(changed.data(), 640, 480, 640 * 4, after.data(), c.dstWidth, c.dstHeight,
                       c.dstWidth * 4);
        for (int y = 0; y < c.dstHeight; ++y) {
            for (int x = 0; x < c.dstWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * c.dstWidth + x;
                const bool inside = x >= part.x && x < part.x + part.width && y >= part.y &&
                                    y < part.y + part.height;
                // Outside the part nothing may differ, or a partial redraw would leave stale
                // pixels on screen. At 640 to 1024, destination column 159 has its nearest source
                // in column 99 but takes 48 / 256 of column 100, so a part based on nearest pixels
                // alone would be too small. Inside the part no difference is required.
                if (!inside) {
                    ASSERT_EQ(after[i], whole[i]) << x << "," << y;
                }
            }
        }
    }
}

// The vector scalers give the same pixels as the first, one pixel at a
// time, scalers: at the game's sizes and at odd ones, for the whole and for
// parts at odd places, from a source with a wider pitch and noise in the
// spare byte (which comes out cleared), into rows with room either side.
TEST(Scalers, TheVectorScalersMatchThePixelByPixelOnes) {
    // The part is in destination pixels and has to lie within the destination size.
    const struct Case {
        const char* what;
        int srcWidth, srcHeight, dstWidth, dstHeight;
        Viewport part;  // width 0: the whole
    } cases[] = {
        {"4x shown at 3840x2160, a cell", 2560, 1920, 2880, 2160, {1043, 611, 245, 247}},
        {"4x shown at 3840x2160, a band", 2560, 1920, 2880, 2160, {0, 1001, 2880, 37}},
        {"3x shown at 1920x1080", 1920, 1440, 1440, 1080, {}},
        {"2x shown in a 1000x750 window", 1280, 960, 1000, 750, {}},
        {"1x enlarged", 640, 480, 1024, 768, {}},
        {"odd enlargement", 33, 17, 50, 29, {}},
        {"odd enlargement, a part", 33, 17, 50, 29, {3, 5, 17, 9}},
        {"odd reduction", 37, 23, 19, 11, {}},
        {"three times smaller", 31, 17, 11, 6, {}},
        {"reduction, a part at the right edge", 37, 23, 19, 11, {13, 1, 6, 9}},
        {"same size", 7, 5, 7, 5, {}},
        {"a row and a column", 9, 1, 4, 1, {}},
        {"one pixel wide", 1, 6, 5, 4, {}},
        {"one pixel", 1, 1, 9, 4, {}},
        {"one column from two", 2, 3, 1, 2, {}},
    };
    for (const Case& c : cases) {
        // The area scaler is compared just where neither axis grows and neither shrinks by more
        // than kMaxReduction. Equal sizes count as a reduction, while 1 by 6 into 5 by 4 does not,
        // because its width grows.
        const bool reduces = c.dstWidth <= c.srcWidth && c.dstHeight <= c.srcHeight &&
                             c.srcWidth <= c.dstWidth * AreaScaler::kMaxReduction &&
                             c.srcHeight <= c.dstHeight * AreaScaler::kMaxReduction;
        // The reference scalers take the part by reference and have no shorthand for the whole, so
        // it is spelled out.
        const Viewport part = c.part.width ? c.part : Viewport{0, 0, c.dstWidth, c.dstHeight};
        // A pitch three pixels wider than the picture; every byte varies.
        const int srcPitch = c.srcWidth + 3;
        std::vector<std::uint32_t> src(static_cast<std::size_t>(srcPitch) * c.srcHeight);
        // Seeded anew for each case, so a case gets the same pixels whichever cases run before it.
        std::uint32_t seed = 12345;
        // The assignment runs from right to left: the seed moves on, then the pixel takes it.
        // Unsigned arithmetic wraps, so the overflow is well defined. The row padding gets noise
        // too, which would show in the result if a scaler read past the picture's width and used
        // it.
        for (std::uint32_t& p : src) p = seed = seed * 1664525u + 1013904223u;
        const int dstPitch = c.dstWidth + 2;
        const std::size_t n = static_cast<std::size_t>(dstPitch) * c.dstHeight;
        for (const bool area : {false, true}) {
            // The smooth scaler is compared at all the sizes, reductions included.
            if (area && !reduces) continue;
            // Both buffers start with the same fill, so untouched pixels compare equal and a stray
            // write by one scaler shows as a difference.
            std::vector<std::uint32_t> want(n, 0xDEADBEEFu), got(n, 0xDEADBEEFu);
            // Hides the difference between the two interfaces: the reference takes pitches in
            // pixels and the part by reference, the other pitches in bytes and a pointer to the
            // part. Both draw one pixel into the row, past the left spare column.
            const auto both = [&](auto first, auto ours) {
                first.scale(src.data(), c.srcWidth, c.srcHeight, srcPitch, want.data() + 1,
                            c.dstWidth, c.dstHeight, dstPitch, part);
                ours.scale32(src.data(), c.srcWidth, c.srcHeight, srcPitch * 4, got.data() + 1,
                             c.dstWidth, c.dstHeight, dstPitch * 4, &part);
            };
            if (area) {
                both(reference::AreaScaler(), AreaScaler());
            } else {
                both(reference::SmoothScaler(), SmoothScaler());
            }
            // Runs over the entire buffer, including the spare columns and the area outside the
            // part, and requires equal words with no tolerance for rounding.
            for (std::size_t i = 0; i < n; ++i) {
                // The message subtracts 1 to turn the buffer column into a picture column, so -1
                // means the left spare column and dstWidth the right one.
                ASSERT_EQ(got[i], want[i])
                    << c.what << (area ? ", area" : ", smooth") << " at "
                    << static_cast<int>(i % dstPitch) - 1 << "," << i / dstPitch;
            }
        }
    }
}

}  // namespace
}  // namespace qf::platform
