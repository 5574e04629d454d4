// Blits on every depth: clipping at every edge, colour keys, stretching,
// tiling and fills, checked pixel by pixel against a plain model.
#include <algorithm>
#include <climits>
#include <vector>

#include "display_fixture.h"

namespace {

// Paints surfaces with a known pattern, runs a copy, fill, stretch or tiling on them, and compares
// the pixels with values worked out in the test. The table of copies goes through check, which
// makes fresh surfaces for a case and asks expected about each destination pixel; the other tests
// build their own surfaces. Some tests also read the blit log, to see which operations one call
// turned into. The suite runs once per entry of kDepths, so colours to compare are made with
// pixelOf or pattern in the current format.
struct BltCase {
    const char* what;
    // x, y is the corner in the destination, sx, sy the corner in the source and w, h the size of
    // both, in the order blt takes them.
    int x, y, sx, sy, w, h;
};

// The numbers are chosen for the 20 by 16 source and 24 by 18 destination that check makes; change
// those sizes and the names stop fitting. For example, a copy at x = 18 that is 12 wide has only
// columns 18 to 23 to land on.
const BltCase kBltCases[] = {
    {"inside", 2, 3, 1, 1, 10, 8},
    {"the whole source", 2, 1, 0, 0, 20, 16},
    {"left of the destination", -5, 2, 0, 0, 12, 6},
    {"above the destination", 3, -4, 0, 0, 8, 9},
    {"right of the destination", 18, 2, 0, 0, 12, 6},
    {"below the destination", 2, 14, 0, 0, 6, 10},
    {"left of the source", 5, 5, -3, 0, 8, 5},
    {"above the source", 5, 5, 0, -3, 8, 5},
    {"right of the source", 0, 0, 15, 0, 10, 4},
    {"below the source", 0, 0, 0, 12, 4, 10},
    {"past every edge", -3, -3, -2, -2, 40, 40},
    {"wholly right", 30, 0, 0, 0, 5, 5},
    {"wholly above", 0, -50, 0, 0, 5, 5},
    {"source wholly outside", 0, 0, 25, 0, 5, 5},
    {"near the 32-bit limit", INT_MAX - 5, 0, 0, 0, 10, 10},
    {"negative width", 5, 5, 0, 0, -4, 4},
};

class BltTest : public DisplayTest {
protected:
    // What (x, y) of the destination must hold after blt(src, c): the source
    // pixel when both positions lie inside, otherwise what was there.
    std::uint32_t expected(const BltCase& c, QF_ddSurface& src, QF_ddSurface& before, int x, int y,
                           bool keyed) {
        // Worked out in 64 bits because one case starts at INT_MAX - 5. With x = -5 and sx = 0,
        // destination column 0 reads source column 5.
        const long long sx = static_cast<long long>(x) - c.x + c.sx;
        const long long sy = static_cast<long long>(y) - c.y + c.sy;
        // For the case near the limit, c.x + c.w is INT_MAX + 5, which an int cannot hold. A
        // negative width or height covers nothing.
        const bool covered = c.w > 0 && c.h > 0 && x >= static_cast<long long>(c.x) &&
                             x < static_cast<long long>(c.x) + c.w && y >= c.y && y < c.y + c.h;
        // A position can be covered and still have no source pixel: with sx = 15 and x = 0, column
        // 4 reads source column 19, while column 5 would read 20 and so keeps its old pixel.
        if (!covered || sx < 0 || sy < 0 || sx >= src.getWidth() || sy >= src.getHeight())
            return get(before, x, y);
        const std::uint32_t p = get(src, static_cast<int>(sx), static_cast<int>(sy));
        if (keyed && p == src.getKey()) return get(before, x, y);
        return p;
    }

    // Runs one case three times. dst and before get the same pattern, so before still holds what
    // an uncovered or skipped pixel must show after the blit.
    void check(const BltCase& c, bool keyed) {
        SCOPED_TRACE(c.what);
        auto src = surface(20, 16, keyed, pixelOf(255, 0, 255));
        auto dst = surface(24, 18);
        auto before = surface(24, 18);
        // Painted before the key pixels are put in, as painting covers the whole surface and would
        // wipe them out.
        paint(*src);
        // Every third pixel of the source is the key colour.
        for (int y = 0; y < 16; ++y)
            for (int x = (y % 3); x < 20; x += 3) put(*src, x, y, pixelOf(255, 0, 255));
        paint(*dst, 100);
        paint(*before, 100);
        // A keyed source that stays unchanged is drawn from its cached runs
        // from the second blit on: check the first three.
        for (int pass = 0; pass < 3; ++pass) {
            SCOPED_TRACE(pass);
            // Painted afresh for each pass; otherwise a later pass that drew nothing would still
            // find the right pixels left by the one before.
            paint(*dst, 100);
            dst->blt(src.get(), c.x, c.y, c.sx, c.sy, c.w, c.h, keyed);
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 24; ++x)
                    ASSERT_EQ(get(*dst, x, y), expected(c, *src, *before, x, y, keyed))
                        << "at " << x << "," << y;
        }
    }
};

// The source is made without a key here, so its key-coloured pixels must be copied like the
// others.
TEST_P(BltTest, CopiesClipToBothSurfacesAtEveryEdge) {
    for (const BltCase& c : kBltCases) check(c, false);
}

TEST_P(BltTest, KeyedCopiesSkipKeyPixelsAndClip) {
    for (const BltCase& c : kBltCases) check(c, true);
}

TEST_P(BltTest, KeyedCopyOfWideRowsUsesTheWholePixel) {
    // Rows wider than one vector register, with key pixels at both ends.
    auto src = surface(54, 3, true, pixelOf(255, 0, 255));
    auto dst = surface(54, 3);
    paint(*src);
    paint(*dst, 100);
    const std::uint32_t key = pixelOf(255, 0, 255);
    for (int x : {0, 1, 17, 52, 53}) put(*src, x, 1, key);
    // One channel off the key is not transparent.
    put(*src, 30, 1, pixelOf(255, 8, 255));
    // Pixel 30 differs from the key by 8 in green, enough to remain a difference in a 5-bit
    // channel, where 8 >> 3 is 1.
    dst->blt(src.get(), 0, 0, 0, 0, 54, 3, true);
    for (int x = 0; x < 54; ++x) {
        const bool isKey = x == 0 || x == 1 || x == 17 || x == 52 || x == 53;
        // A skipped pixel keeps the destination's own pattern, painted with offset 100, which
        // tells it apart from a copied one.
        EXPECT_EQ(get(*dst, x, 1), isKey ? pattern(x, 1, 100) : get(*src, x, 1)) << x;
    }
}

TEST_P(BltTest, ChangesToAKeyedSourceShowInTheNextBlit) {
    const std::uint32_t key = pixelOf(255, 0, 255);
    auto src = surface(6, 2, true, key);
    auto dst = surface(6, 2);
    paint(*src);
    put(*src, 2, 0, key);
    // Repeated so that the cached runs are already in use when the source is changed below; a
    // stale cache would then show.
    for (int pass = 0; pass < 3; ++pass) dst->blt(src.get(), 0, 0, 0, 0, 6, 2, true);
    EXPECT_EQ(get(*dst, 2, 0), 0u);
    // Written through a lock, then by a fill, then with a new key.
    put(*src, 2, 0, pixelOf(1, 2, 3));
    put(*src, 4, 1, key);
    // Clears the earlier copies. Without this, (4, 1) would still hold the pixel drawn before it
    // became a key pixel.
    dst->fillSurface(QF_Colour{});
    dst->blt(src.get(), 0, 0, 0, 0, 6, 2, true);
    EXPECT_EQ(get(*dst, 2, 0), pixelOf(1, 2, 3));
    EXPECT_EQ(get(*dst, 4, 1), 0u);
    const RECT cell{0, 0, 1, 1};
    src->fillRect(&cell, key);
    // The source is also a destination here: its pixel (3, 1) goes to (5, 1), a change made by a
    // blit instead of a lock or a fill.
    src->blt(src.get(), 5, 1, 3, 1, 1, 1, false);
    dst->fillSurface(QF_Colour{});
    dst->blt(src.get(), 0, 0, 0, 0, 6, 2, true);
    // The second blit checks the runs cached after the change as well as the first drawing.
    dst->blt(src.get(), 0, 0, 0, 0, 6, 2, true);
    EXPECT_EQ(get(*dst, 0, 0), 0u);
    EXPECT_EQ(get(*dst, 5, 1), pattern(3, 1));
    // The new key is the colour at (1, 1), so that pixel turns transparent, while (4, 1), still
    // holding the old key colour, is now drawn as an ordinary pixel.
    src->setKey(true, pattern(1, 1));
    dst->fillSurface(QF_Colour{});
    dst->blt(src.get(), 0, 0, 0, 0, 6, 2, true);
    EXPECT_EQ(get(*dst, 1, 1), 0u);
    EXPECT_EQ(get(*dst, 4, 1), key);
}

TEST_P(BltTest, KeyIsIgnoredWithoutTheFlagOrWithoutAKey) {
    auto keyed = surface(4, 1, true, pixelOf(255, 0, 255));
    auto plain = surface(4, 1);
    auto dst = surface(4, 1);
    for (auto* s : {keyed.get(), plain.get()}) {
        for (int x = 0; x < 4; ++x) put(*s, x, 0, pixelOf(255, 0, 255));
    }
    dst->blt(keyed.get(), 0, 0, 0, 0, 4, 1, false);
    EXPECT_EQ(get(*dst, 3, 0), pixelOf(255, 0, 255));
    dst->fillRect(nullptr, 0);
    const RECT all{0, 0, 4, 1};
    // This call does the clearing, since a fill without a rectangle paints nothing. Left
    // uncleared, the pixel from the first blit would satisfy the last check by itself.
    dst->fillRect(&all, 0);
    dst->blt(plain.get(), 0, 0, 0, 0, 4, 1, true);
    EXPECT_EQ(get(*dst, 3, 0), pixelOf(255, 0, 255));
}

TEST_P(BltTest, ZeroSizeDoesNothing) {
    auto src = surface(8, 8);
    auto dst = surface(8, 8);
    paint(*src);
    dst->blt(src.get(), 0, 0, 0, 0, 0, 8, false);
    dst->blt(src.get(), 0, 0, 0, 0, 8, 0, false);
    // The destination is 8 by 8 but the source is 0 wide, so there is no ratio to stretch by.
    // Likewise the tile below is 0 wide, and stepping by it would never reach the right edge.
    dst->bltScaled(src.get(), 0, 0, 8, 8, 0, 0, 0, 8);
    dst->bltTiled(src.get(), 0, 0, 8, 8, 0, 0, 0, 4, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(get(*dst, x, y), 0u);
}

TEST_P(BltTest, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
    auto s = surface(12, 12);
    auto before = surface(12, 12);
    paint(*s);
    paint(*before);
    // The copy moves down and to the right over itself. Row 3 receives row 0 and row 6 needs the
    // old row 3, so copying straight from top to bottom would read rows already overwritten.
    s->blt(s.get(), 2, 3, 0, 0, 10, 9, false);
    for (int y = 3; y < 12; ++y)
        for (int x = 2; x < 12; ++x) ASSERT_EQ(get(*s, x, y), get(*before, x - 2, y - 3));
}

TEST_P(BltTest, FormatMismatchIsRefusedAndWritesNothing) {
    // Picks the other depth, 32 bits for a 16-bit display and 16 bits otherwise.
    const QF_PixelFormat other =
        format().bitsPerPixel == 16 ? QF_PixelFormat::xrgb8888() : QF_PixelFormat::rgb565();
    std::unique_ptr<QF_ddSurface> src(
        QF_ddSurface::createOffscreen(dd_, 4, 4, &other, false, 0, "other", nullptr));
    ASSERT_NE(src, nullptr);
    auto dst = surface(4, 4);
    // Different created depths: the destination follows the display, the
    // source is re-created in the display's format first; nothing breaks.
    const RECT r{0, 0, 4, 4};
    EXPECT_EQ(dst->bltRectangle(src.get(), &r, &r, 0), DD_OK);
    EXPECT_EQ(src->getPixelFormat(), format());
    // Same depth, different layout: refused.
    QF_PixelFormat swapped = format();
    // Swapping two masks keeps the bits per pixel and changes only where the channels lie, so
    // depth alone cannot reveal the mismatch.
    std::swap(swapped.redMask, swapped.blueMask);
    std::unique_ptr<QF_ddSurface> bgr(
        QF_ddSurface::createOffscreen(dd_, 4, 4, &swapped, false, 0, "bgr", nullptr));
    // Creation may give null for this layout, and then there is no surface to test a blit with.
    if (bgr) {
        put(*bgr, 0, 0, 0x1234);
        EXPECT_EQ(dst->bltRectangle(bgr.get(), &r, &r, 0), DDERR_INVALIDPIXELFORMAT);
        // Still 0, because the first blit copied a source whose content was lost when it was
        // re-created, and the refused one wrote nothing.
        EXPECT_EQ(get(*dst, 0, 0), 0u);
    }
}

TEST_P(BltTest, InsaneRectanglesAreRefused) {
    auto src = surface(8, 8);
    auto dst = surface(8, 8);
    paint(*src);
    // Its width, INT_MAX - INT_MIN, is 4294967295 and does not fit an int. It is tried as
    // destination and as source, each time with a plain rectangle on the other side.
    const RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    const RECT small{0, 0, 8, 8};
    EXPECT_EQ(dst->bltRectangle(src.get(), &small, &huge, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(dst->bltRectangle(src.get(), &huge, &small, 0), DDERR_INVALIDRECT);
    // Right is less than left and bottom less than top, giving a size of -4 by -4.
    const RECT inverted{6, 6, 2, 2};
    EXPECT_EQ(dst->bltRectangle(src.get(), &inverted, &inverted, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(dst->fillRect(&huge, 0x1F), DDERR_INVALIDRECT);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(get(*dst, x, y), 0u);
}

TEST_P(BltTest, TilesAreCutAtTheRightAndBottomEdges) {
    // 100 by 50 with 40 by 40 tiles: 3 by 2 tiles, the last column 20
    // wide, the last row 10 high, each showing the tile's top-left part.
    auto tile = surface(40, 40);
    // Red carries the column and green the row, so a tile drawn from the wrong offset shows. The
    // largest value, 6 * 39 = 234, still fits a byte.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            put(*tile, x, y,
                pixelOf(static_cast<std::uint8_t>(6 * x), static_cast<std::uint8_t>(6 * y), 99));
    // Leaves a margin of 5 pixels on each side of the tiled area, where the background must
    // survive.
    auto dst = surface(110, 60);
    const std::uint32_t back = pixelOf(1, 200, 3);
    const RECT all{0, 0, 110, 60};
    dst->fillRect(&all, back);
    const std::vector<std::string> lines =
        blitLogOf([&] { dst->bltTiled(tile.get(), 5, 5, 100, 50, 0, 0, 40, 40, false); });
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 110; ++x) {
            const bool inside = x >= 5 && x < 105 && y >= 5 && y < 55;
            const std::uint32_t want = inside ? get(*tile, (x - 5) % 40, (y - 5) % 40) : back;
            ASSERT_EQ(get(*dst, x, y), want) << x << "," << y;
        }
    // One blit per tile, with the cut sizes.
    ASSERT_EQ(lines.size(), 6u);
    // Tiles go row by row, so index 2 ends the first row: it starts at 5 + 2 * 40 = 85 and is cut
    // at 105, leaving 20 columns.
    EXPECT_EQ(lines[2],
              "  QF_ddSurface(test): bltRegular2 srcRect=(0,0-20,40), dstRect=(85,5-105,45)\n");
    // The last tile is cut both ways: it starts at 5 + 40 = 45 and ends at 55, leaving 10 rows.
    EXPECT_EQ(lines[5],
              "  QF_ddSurface(test): bltRegular2 srcRect=(0,0-20,10), dstRect=(85,45-105,55)\n");
}

TEST_P(BltTest, TilesOfOneColourAreOneFill) {
    // The plain backgrounds of panels and dialogs: a tile of one colour
    // paints what tiling paints, in one fill instead of a blit a tile; a
    // keyed tile all of the key paints nothing; one pixel apart, it tiles.
    const std::uint32_t key = pixelOf(255, 0, 255);
    const std::uint32_t plain = pixelOf(40, 90, 20);
    const std::uint32_t back = pixelOf(1, 200, 3);
    // blits and fills are the numbers of log lines the tiling call must write. oddPixel changes
    // one pixel of the tile, so it no longer has a single colour.
    struct Case {
        const char* name;
        std::uint32_t colour;
        bool keyed, oddPixel;
        int blits, fills;
    } cases[] = {
        {"one colour", plain, false, false, 0, 1},
        {"one colour, keyed", plain, true, false, 0, 1},
        {"all the key, keyed", key, true, false, 0, 0},
        {"all the key, not keyed", key, false, false, 0, 1},
        {"one pixel apart", plain, false, true, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = surface(20, 20, true, key);
        const RECT whole{0, 0, 20, 20};
        tile->fillRect(&whole, c.colour);
        if (c.oddPixel) put(*tile, 7, 3, back);
        auto dst = surface(70, 50);
        const RECT all{0, 0, 70, 50};
        // Filled before the log is captured, so this fill is not counted with those of bltTiled.
        dst->fillRect(&all, back);
        const std::vector<std::string> lines =
            blitLogOf([&] { dst->bltTiled(tile.get(), 5, 5, 50, 30, 0, 0, 20, 20, c.keyed); });
        const auto count = [&](const char* what) {
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(what) != std::string::npos;
            });
        };
        // An area of 50 by 30 takes 3 by 2 tiles of 20 by 20, hence 6 blits when the tile cannot
        // be drawn as a fill.
        EXPECT_EQ(count("bltRegular2"), c.blits);
        EXPECT_EQ(count("fillRect  fillColor"), c.fills);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 70; ++x) {
                const bool inside = x >= 5 && x < 55 && y >= 5 && y < 35;
                std::uint32_t want = inside ? get(*tile, (x - 5) % 20, (y - 5) % 20) : back;
                // With keying on, a key pixel of the tile leaves the background showing.
                if (c.keyed && want == key) want = back;
                ASSERT_EQ(get(*dst, x, y), want) << x << "," << y;
            }
        // Tiling again after the tile's pixels change sees the change.
        put(*tile, 0, 0, back);
        dst->bltTiled(tile.get(), 5, 5, 50, 30, 0, 0, 20, 20, false);
        EXPECT_EQ(get(*dst, 5, 5), back);
        // Column 25 is where the second tile starts, so the changed pixel (0, 0) must appear there
        // too.
        EXPECT_EQ(get(*dst, 25, 5), back);
    }
}

TEST_P(BltTest, ScaledCopyMapsEveryDestinationPixelIntoTheSource) {
    auto src = surface(10, 8);
    paint(*src);
    auto dst = surface(30, 30);
    // Twice the size each way, so destination pixel (x, y) comes from source pixel (x / 2, y / 2),
    // and column 20 is the first one left untouched.
    dst->bltScaled(src.get(), 0, 0, 20, 16, 0, 0, 10, 8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(get(*dst, x, y), get(*src, x / 2, y / 2));
    EXPECT_EQ(get(*dst, 20, 0), 0u);
    // Halving, partly off the destination and reading past the source.
    auto dst2 = surface(6, 6);
    // Each step in the destination is two in the source. Pixel (0, 0) is two in from the scaled
    // picture's corner and reads (4, 4); column 3 would read source column 10, past the 10-wide
    // source, and stays 0.
    dst2->bltScaled(src.get(), -2, -2, 8, 8, 0, 0, 16, 16);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const int sx = (x + 2) * 2, sy = (y + 2) * 2;
            const std::uint32_t want = (sx < 10 && sy < 8) ? get(*src, sx, sy) : 0u;
            ASSERT_EQ(get(*dst2, x, y), want) << x << "," << y;
        }
}

TEST_P(BltTest, ScaledKeyedBlitAndColourFillThroughBltRegular2) {
    const std::uint32_t key = pixelOf(255, 0, 255);
    auto src = surface(2, 1, true, key);
    put(*src, 0, 0, key);
    put(*src, 1, 0, pixelOf(0, 255, 0));
    auto dst = surface(4, 1);
    DDBLTFX fx;
    fx.fillColor = pixelOf(0, 0, 255);
    const RECT all{0, 0, 4, 1};
    ASSERT_EQ(dst->bltRegular2(&all, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    const RECT s{0, 0, 2, 1};
    // Two source pixels stretch over four: the key covers columns 0 and 1, where the blue fill
    // stays, and green covers 2 and 3.
    ASSERT_EQ(dst->bltRegular2(&all, src.get(), &s, DDBLT_KEYSRC, nullptr), DD_OK);
    EXPECT_EQ(get(*dst, 0, 0), pixelOf(0, 0, 255));
    EXPECT_EQ(get(*dst, 1, 0), pixelOf(0, 0, 255));
    EXPECT_EQ(get(*dst, 2, 0), pixelOf(0, 255, 0));
    EXPECT_EQ(get(*dst, 3, 0), pixelOf(0, 255, 0));
}

TEST_P(BltTest, FillRectClipsAndFillSurfaceConverts) {
    auto s = surface(10, 10);
    // Right and bottom are exclusive, so clipping to the 10 by 10 surface leaves columns 0 to 3
    // and rows 7 to 9.
    const RECT r{-3, 7, 4, 20};
    ASSERT_EQ(s->fillRect(&r, pixelOf(10, 20, 30)), DD_OK);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(get(*s, x, y), (x < 4 && y >= 7) ? pixelOf(10, 20, 30) : 0u);
    ASSERT_EQ(s->fillSurface(QF_Colour::rgb(200, 100, 50)), DD_OK);
    EXPECT_EQ(get(*s, 9, 9), pixelOf(200, 100, 50));
    EXPECT_EQ(get(*s, 0, 0), pixelOf(200, 100, 50));
}

TEST_P(BltTest, FillRectWithoutRectangleIsAbortedAndReportsSuccess) {
    auto s = surface(4, 4);
    // Starts at a value other than success, so the 0 below must come from the call.
    int result = -1;
    const std::vector<std::string> lines =
        blitLogOf([&] { result = s->fillRect(nullptr, 0xFFFF); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(lines, std::vector<std::string>{"  QF_ddSurface(test): fillRect  ABORTED!\n"});
    EXPECT_EQ(get(*s, 0, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Depths, BltTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
