/*
 * Draws bitmaps made from true-colour and indexed pictures into a 640 by 480 target and reads the
 * pixels back, so clipping, keys, palettes, scaling and tiling are judged by what reaches the
 * target. A true-colour picture gives a bitmap with a surface, an indexed one a palette bitmap
 * drawn through a palette number, and several tests run both kinds because their rules for tiles
 * and scaling differ. Expected colours go through shown(), which lets one table of cases serve
 * each depth the suite is run at. A test that changes the depth has to restore the surfaces and
 * take a new target before it draws.
 */
#include "framework/images/bitmap.h"

#include <gtest/gtest.h>

#include "bitmap_fixture.h"

namespace image_test {
namespace {

using StaticBitmapTest = BitmapTest;

// Cutting on the left must move the source start as well as the width: 50 columns at -10 leave 40,
// the first at target column 0 from source column 10. On the right only the width shrinks: at 620
// there is room for 640 - 620 = 20.
TEST_P(StaticBitmapTest, SurfaceBitmapsClipAgainstTheTarget) {
    auto image = colourImage(50, 4);
    QF_StaticBitmapI bitmap(dd_, image.get(), "");
    ASSERT_EQ(bitmap.isPaletteBitmap(), 0);
    ASSERT_NE(bitmap.surface(), nullptr);
    struct Case {
        const char* name;
        int dstX, srcX, width;
        int drawn, firstTargetX, firstSourceX;
    };
    // The last two columns are read only when something is drawn, so the cases drawing nothing
    // leave them 0. "wholly right" starts at 640, the first column past the target.
    const Case cases[] = {
        {"inside", 100, 0, 50, 50, 100, 0},
        {"left edge", -10, 0, 50, 40, 0, 10},
        {"right edge", 620, 0, 50, 20, 620, 0},
        {"source offset", 5, 3, 10, 10, 5, 3},
        {"width 0 is the whole width", 7, 0, 0, 50, 7, 0},
        {"wholly left", -60, 0, 50, 0, 0, 0},
        {"wholly right", 640, 0, 50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = target();
        // Source height 0 stands for the whole height, so the four rows land on target rows 10 to
        // 13: row 13 shows source row 3 and row 14 stays background.
        bitmap.draw(t.get(), c.dstX, 10, c.srcX, 0, c.width, 0, 0);
        EXPECT_EQ(drawnInRow(*t, 10), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(at(*t, c.firstTargetX, 13), shown(colourAt(c.firstSourceX, 3)));
            EXPECT_EQ(drawnInRow(*t, 14), 0) << "height 0 is the whole height";
        }
    }
    // A picture wider than the target on both sides shows its middle.
    auto wide = colourImage(700, 1);
    // Both cuts at once: 700 columns from -30 leave 670 on the target's side, of which 640 fit,
    // beginning with source column 30.
    QF_StaticBitmapI wideBitmap(dd_, wide.get(), "");
    auto t = target();
    wideBitmap.draw(t.get(), -30, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(drawnInRow(*t, 0), 640);
    EXPECT_EQ(at(*t, 0, 0), shown(colourAt(30, 0)));
}

TEST_P(StaticBitmapTest, ColourKeysMakePixelsTransparent) {
    auto image = colourImage(4, 1);
    // The key is the colour of pixel (2, 0), so that one pixel of the four is left out and the
    // background shows there.
    image->setColourKeyColour(colourAt(2, 0));
    QF_StaticBitmapI keyed(dd_, image.get(), "");
    EXPECT_EQ(keyed.hasColourKey(), 1);
    auto t = target();
    keyed.draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(drawnInRow(*t, 0), 3);
    EXPECT_EQ(at(*t, 2, 0), shown(kBackground));

    // Pixel (x, y) holds index (x + y) % 4, so this row is 0, 1, 2, 3 and keying index 1 hides
    // column 1 alone.
    auto indexed = indexedImage(4, 1, 1);
    indexed->setColourKeyIndex(1);
    QF_StaticBitmapI software(dd_, indexed.get(), "");
    ASSERT_EQ(software.isPaletteBitmap(), 1);
    auto t2 = target();
    software.draw(t2.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(drawnInRow(*t2, 0), 3);
    EXPECT_EQ(at(*t2, 1, 0), shown(kBackground));
}

TEST_P(StaticBitmapTest, SoftwareBitmapsDrawThroughTheChosenPalette) {
    auto image = indexedImage(6, 2, 3);
    QF_StaticBitmapI bitmap(dd_, image.get(), "");
    ASSERT_EQ(bitmap.paletteCount(), 3);
    // The first and the last palette. The picture is drawn at (1, 1), so target (4, 2) is its
    // pixel (3, 1), whose index is (3 + 1) % 4 = 0.
    for (int palette : {0, 2}) {
        auto t = target();
        bitmap.draw(t.get(), 1, 1, 0, 0, 0, 0, palette);
        EXPECT_EQ(at(*t, 1, 1), shown(indexedColour(0, palette)));
        EXPECT_EQ(at(*t, 4, 2), shown(indexedColour(0, palette))) << "(3, 1) holds index 0";
        EXPECT_EQ(at(*t, 2, 1), shown(indexedColour(1, palette)));
    }
    // One past the last palette and one before the first: a number out of range draws nothing,
    // whole or tiled, instead of falling back to another palette.
    for (int palette : {3, -1}) {
        auto t = target();
        bitmap.draw(t.get(), 0, 0, 0, 0, 0, 0, palette);
        bitmap.drawTiled(t.get(), 0, 0, 20, 20, 0, 0, 0, 0, palette);
        EXPECT_EQ(drawnTotal(*t), 0) << "palette " << palette;
    }
    // No palette set: the picture's own colour table.
    BITMAPINFOHEADER h;
    h.biWidth = h.biHeight = 1;
    h.biBitCount = 8;
    const QF_Colour table[2] = {QF_Colour::rgb(8, 16, 24), QF_Colour::rgb(40, 80, 120)};
    auto dib = std::make_unique<DIB_Section>(h, nullptr, table, 2);
    dib->row(0)[0] = 1;
    QF_StaticImageI plain(std::move(dib));
    // The caller owns the set it takes, hence the delete. With the set gone the bitmap must build
    // its single palette from the colour table, where index 1 is the second colour.
    delete plain.takePaletteSet();
    QF_StaticBitmapI plainBitmap(dd_, &plain, "");
    ASSERT_EQ(plainBitmap.paletteCount(), 1);
    auto t = target();
    plainBitmap.draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(at(*t, 0, 0), shown(QF_Colour::rgb(40, 80, 120)));
}

TEST_P(StaticBitmapTest, ScaledDrawingNeedsASurfaceAndFourSizes) {
    auto image = colourImage(2, 2);
    QF_StaticBitmapI bitmap(dd_, image.get(), "");
    auto t = target();
    bitmap.drawScaled(t.get(), 0, 0, 8, 6, 0, 0, 2, 2, 0);
    // The 2 by 2 picture fills 8 by 6 = 48 pixels. Target (7, 5) comes from source (7 * 2 / 8, 5 *
    // 2 / 6) = (1, 1) in whole numbers.
    EXPECT_EQ(drawnTotal(*t), 48);
    EXPECT_EQ(at(*t, 7, 5), shown(colourAt(1, 1)));
    // Each size is made zero in turn. Unlike in draw(), a zero here does not mean the whole
    // picture: nothing is drawn.
    for (int zero = 0; zero < 4; ++zero) {
        int sizes[4] = {8, 6, 2, 2};
        sizes[zero] = 0;
        auto t2 = target();
        bitmap.drawScaled(t2.get(), 0, 0, sizes[0], sizes[1], 0, 0, sizes[2], sizes[3], 0);
        EXPECT_EQ(drawnTotal(*t2), 0) << "size " << zero << " zero";
    }
    auto indexed = indexedImage(2, 2, 1);
    QF_StaticBitmapI software(dd_, indexed.get(), "");
    // A palette bitmap ignores scaled drawing. Reusing the first target is fine, since the drawing
    // above reached only rows 0 to 5 and row 100 is still background.
    software.drawScaled(t.get(), 100, 100, 8, 8, 0, 0, 2, 2, 0);
    EXPECT_EQ(drawnInRow(*t, 100), 0);
}

// A larger picture promised to a bitmap is read on its first draw, once,
// whether it comes or not; a scale change lets the old one go at once.
TEST_P(StaticBitmapTest, ALargerPictureIsReadWhenFirstDrawn) {
    auto image = colourImage(4, 4);
    QF_StaticBitmapI bitmap(dd_, image.get(), "");
    int reads = 0;
    // Makes a loader that counts its calls in the shared reads, giving either an 8 by 8 picture or
    // null for one that cannot be read.
    const auto loader = [&reads](bool good) {
        return [&reads, good]() -> std::unique_ptr<QF_StaticImageI> {
            ++reads;
            return good ? colourImage(8, 8) : nullptr;
        };
    };
    auto t = target();
    // The promise alone reads nothing and leaves the scale at 1; the first draw reads the picture
    // and the second one uses what is there.
    bitmap.useScaledLater(loader(true), 2);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(bitmap.scale(), 1);
    bitmap.draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
    bitmap.draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(bitmap.scale(), 2);

    // The new promise drops the 2x pixels before anything is drawn. Its loader then fails, so
    // readRow and drawTiled between them add one read, and the bitmap goes on at scale 1 with its
    // own pixels.
    bitmap.useScaledLater(loader(false), 3);
    EXPECT_EQ(bitmap.scale(), 1) << "the 2x picture is kept for a 3x window";
    std::uint32_t row[4];
    bitmap.readRow(0, row);
    bitmap.drawTiled(t.get(), 0, 0, 8, 8, 0, 0, 0, 0, 0);
    EXPECT_EQ(reads, 2) << "one read, though it gave nothing";
    EXPECT_EQ(bitmap.scale(), 1);
    EXPECT_EQ(at(*t, 3, 3), shown(colourAt(3, 3)));

    bitmap.useScaledLater(loader(true), 2);
    // Going back to the own picture before any draw also cancels the promise just made, so its
    // loader is not called.
    bitmap.useOwnPicture();
    bitmap.drawScaled(t.get(), 0, 0, 4, 4, 0, 0, 4, 4, 0);
    EXPECT_EQ(reads, 2) << "back at 1x nothing is read";
}

TEST_P(StaticBitmapTest, TilesAreCutAtTheAreaOnSurfacesOnly) {
    auto image = colourImage(32, 32);
    QF_StaticBitmapI surfaceBitmap(dd_, image.get(), "");
    auto t = target();
    surfaceBitmap.drawTiled(t.get(), 0, 0, 40, 40, 0, 0, 0, 0, 0);
    // On a surface the second tile is cut where the area ends, giving 40 by 40. Target (35, 35)
    // lies in that tile at 35 - 32 = 3.
    EXPECT_EQ(drawnTotal(*t), 40 * 40);
    EXPECT_EQ(at(*t, 35, 35), shown(colourAt(3, 3)));

    auto indexed = indexedImage(32, 32, 1);
    QF_StaticBitmapI software(dd_, indexed.get(), "");
    auto t2 = target();
    software.drawTiled(t2.get(), 0, 0, 40, 40, 0, 0, 0, 0, 0);
    // A palette bitmap draws whole tiles: two are needed to cover 40, so 2 * 32 = 64 pixels are
    // filled each way, past the area.
    EXPECT_EQ(drawnTotal(*t2), 64 * 64);
}

TEST_P(StaticBitmapTest, ClampSourceRectMovesInsideAndCuts) {
    auto image = colourImage(20, 10);
    QF_StaticBitmapI bitmap(dd_, image.get(), "");
    struct Case {
        int x, y, w, h;
        int ex, ey, ew, eh;
    };
    // The start is moved into the picture first, then the size is cut to what is left. From (-5,
    // -3) the 8 by 4 size is kept whole; from (15, 8) only 20 - 15 = 5 by 10 - 8 = 2 remain; a
    // start past the end goes to the last pixel, (19, 9), leaving 1 by 1.
    const Case cases[] = {
        {0, 0, 20, 10, 0, 0, 20, 10}, {-5, -3, 8, 4, 0, 0, 8, 4},    {15, 8, 10, 10, 15, 8, 5, 2},
        {20, 10, 4, 4, 19, 9, 1, 1},  {99, -1, 1, 30, 19, 0, 1, 10},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y, w = c.w, h = c.h;
        bitmap.clampSourceRect(&x, &y, &w, &h);
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.ex, c.ey, c.ew, c.eh}))
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_P(StaticBitmapTest, ClippedDrawingShowsOnlyThePartInsideTheClip) {
    auto image = colourImage(10, 6);
    auto indexed = indexedImage(10, 6, 1);
    QF_StaticBitmapI surfaceBitmap(dd_, image.get(), "");
    QF_StaticBitmapI software(dd_, indexed.get(), "");
    ASSERT_EQ(software.isPaletteBitmap(), 1);
    struct Case {
        const char* name;
        int dstX, dstY;
        RECT clip;
        int drawn, firstX, firstY;  // first target pixel, top-left of what shows
    };
    // Right and bottom of the clip are exclusive: from (20, 20) a clip ending at (25, 23) leaves 5
    // * 3 = 15 pixels. In "wholly above" the height left is 0, which draw() would take for the
    // whole height, so that case must stop before drawing.
    const Case cases[] = {
        {"inside", 20, 20, {0, 0, 640, 480}, 60, 20, 20},
        {"top cut", 20, 5, {0, 8, 640, 480}, 30, 20, 8},
        {"left cut", 5, 20, {8, 0, 640, 480}, 42, 8, 20},
        {"right and bottom cut", 20, 20, {0, 0, 25, 23}, 15, 20, 20},
        {"clip inside the picture", 20, 20, {22, 21, 24, 23}, 4, 22, 21},
        {"wholly above: nothing, not the whole picture", 20, 0, {0, 6, 640, 480}, 0, 0, 0},
        {"empty clip", 20, 20, {30, 30, 30, 30}, 0, 0, 0},
        {"the target still clips", 636, 476, {0, 0, 3000, 3000}, 16, 636, 476},
    };
    // Pairs a bitmap with the function giving the colour of its source pixels, so both kinds run
    // through the same cases.
    struct Kind {
        QF_StaticBitmapI* bitmap;
        QF_Colour (*colour)(int x, int y);
    };
    const Kind kinds[] = {
        {&surfaceBitmap, colourAt},
        {&software, [](int x, int y) { return indexedColour((x + y) % 4, 0); }},
    };
    for (const Kind& k : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            auto t = target();
            k.bitmap->drawClipped(t.get(), c.dstX, c.dstY, c.clip, 0);
            EXPECT_EQ(drawnTotal(*t), c.drawn) << "palette bitmap " << k.bitmap->isPaletteBitmap();
            // Taking the drawing position away from the target pixel gives the source pixel: in
            // "left cut" the first column 8 is source column 8 - 5 = 3.
            if (c.drawn) {
                EXPECT_EQ(at(*t, c.firstX, c.firstY),
                          shown(k.colour(c.firstX - c.dstX, c.firstY - c.dstY)));
            }
        }
}

// After the display changes depth, a bitmap drawn into a target of the new
// depth rebuilds its pixels first: the surface from its image, and every
// converted palette.
TEST_P(StaticBitmapTest, ADepthChangeRebuildsBeforeDrawing) {
    auto image = colourImage(3, 3);
    image->setColourKeyColour(colourAt(1, 1));
    auto indexed = indexedImage(3, 1, 2);
    QF_StaticBitmapI surfaceBitmap(dd_, image.get(), "");
    QF_StaticBitmapI software(dd_, indexed.get(), "");
    // Picks a depth other than the one under test, so that each run has a real change: 32 bits go
    // to 16, any other depth to 32.
    const QF_PixelFormat next = GetParam().format.bitsPerPixel == 32 ? QF_PixelFormat::rgb565()
                                                                     : QF_PixelFormat::xrgb8888();
    platform_->setDesktopFormat(next);
    dd_->restoreSurfaces();
    ASSERT_EQ(dd_->getBitsPerPixel(), next.bitsPerPixel);
    // Made after the change, so that it has the new depth while both bitmaps still hold pixels of
    // the old one.
    auto t = target();
    ASSERT_EQ(t->getCreatedDepth(), next.bitsPerPixel);
    surfaceBitmap.draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(surfaceBitmap.surface()->getCreatedDepth(), next.bitsPerPixel);
    EXPECT_EQ(at(*t, 2, 2), shown(colourAt(2, 2)));
    EXPECT_EQ(at(*t, 1, 1), shown(kBackground)) << "the key is converted again";
    // Palette 1 is drawn before palette 0, so the rebuild set off by the first draw has to leave
    // the other palette right as well.
    software.draw(t.get(), 0, 5, 0, 0, 0, 0, 1);
    software.draw(t.get(), 0, 6, 0, 0, 0, 0, 0);
    EXPECT_EQ(at(*t, 1, 5), shown(indexedColour(1, 1)));
    EXPECT_EQ(at(*t, 1, 6), shown(indexedColour(1, 0))) << "every palette is converted again";
}

TEST_P(StaticBitmapTest, ImagesWithoutPixelsDrawNothing) {
    QF_StaticImageI empty;
    QF_StaticBitmapI bitmap(dd_, &empty, "");
    QF_StaticBitmapI none(dd_, nullptr, "");
    auto t = target();
    // A picture without pixels and no picture at all must behave alike in each way of drawing, and
    // a null target is accepted too.
    for (QF_StaticBitmapI* b : {&bitmap, &none}) {
        b->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
        b->drawTiled(t.get(), 0, 0, 10, 10, 0, 0, 0, 0, 0);
        b->drawScaled(t.get(), 0, 0, 10, 10, 0, 0, 1, 1, 0);
        b->draw(nullptr, 0, 0, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(drawnTotal(*t), 0);
    EXPECT_EQ(QF_StaticBitmap().width(), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, StaticBitmapTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
}  // namespace image_test
