// Bitmaps that keep a reader of their picture instead of its pixels: the
// pixels are made when first drawn, and read again from the archive after
// a refill, a change of depth or a way back from a larger picture; an
// archive gone bad under the game leaves the bitmap drawing nothing.
#include <gtest/gtest.h>

#include <memory>

#include "bitmap_fixture.h"
#include "framework/images/bitmap.h"

namespace image_test {
namespace {

// A picture painted with colourAt moved `shift` columns, so pictures of
// one size differ.
std::unique_ptr<QF_StaticImageI> shiftedImage(int width, int height, int shift) {
    return velmora::test::paintedPicture(width, height, [shift](int x, int y) {
        return velmora::test::rgbValue(colourAt(x + shift, y));
    });
}

// One picture of an archive as a bitmap reads it: how often it was read,
// and whether it is still whole (false: cut short while the game runs).
struct Archive {
    int width, height, shift;
    int reads = 0;
    bool whole = true;
    QF_StaticBitmapI::ImageLoader reader() {
        return [this]() -> std::unique_ptr<QF_StaticImageI> {
            ++reads;
            return whole ? shiftedImage(width, height, shift) : nullptr;
        };
    }
};

class BitmapReadingTest : public BitmapTest {
protected:
    // A bitmap as the game's table makes it: the picture read for its size
    // and let go, its pixels made when first drawn.
    std::unique_ptr<QF_StaticBitmapI> readingBitmap(Archive& archive) {
        auto image = archive.reader()();
        auto bitmap = std::make_unique<QF_StaticBitmapI>(dd_, image.get(), "", nullptr, false);
        bitmap->readOwnFrom(archive.reader());
        archive.reads = 0;
        return bitmap;
    }
    void changeDepth() {
        const QF_PixelFormat next =
            dd_->getBitsPerPixel() == 16 ? QF_PixelFormat::xrgb8888() : QF_PixelFormat::rgb565();
        platform_->setDesktopFormat(next);
        dd_->restoreSurfaces();
        ASSERT_EQ(dd_->getBitsPerPixel(), next.bitsPerPixel);
    }
};

TEST_P(BitmapReadingTest, PixelsAreMadeFromTheArchiveWhenNeeded) {
    struct Case {
        const char* name;
        int scale;         // of the larger picture promised, 1 for none
        bool largerWhole;  // the larger picture reads whole
        bool refill;       // another picture laid over it (a language)
        bool depthChange;  // the desktop changes depth after the first draw
        int ownReads, largerReads, refillReads;
        int shownScale;  // the scale the bitmap draws at in the end
        int shownShift;  // of the picture the surface holds
    };
    const Case cases[] = {
        {"1x: read on the first draw, once", 1, true, false, false, 1, 0, 0, 1, 0},
        {"1x: a depth change reads it again", 1, true, false, true, 2, 0, 0, 1, 0},
        {"1x: a refill after the pixels are gone", 1, true, true, false, 0, 0, 1, 1, 9},
        {"1x: refilled, a depth change reads the new one", 1, true, true, true, 0, 0, 2, 1, 9},
        {"2x: the 1x picture is never converted", 2, true, false, false, 0, 1, 0, 2, 5},
        {"2x: a depth change gives the 2x pixels", 2, true, false, true, 0, 2, 0, 2, 5},
        {"2x damaged: the own picture enlarged", 2, false, false, false, 1, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Archive own{4, 4, 0}, larger{8, 8, 5}, other{4, 4, 9};
        larger.whole = c.largerWhole;
        auto bitmap = readingBitmap(own);
        EXPECT_EQ(bitmap->surface(), nullptr) << "converted before it was drawn";
        if (c.scale > 1) bitmap->useScaledLater(larger.reader(), c.scale);
        if (c.refill) {
            ASSERT_TRUE(bitmap->refillFrom(other.reader()));
        }
        other.reads = 0;  // the refill reads once for the size
        auto t = target();
        bitmap->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
        bitmap->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
        if (c.depthChange) {
            changeDepth();
            t = target();
            bitmap->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
            bitmap->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
        }
        EXPECT_EQ(own.reads, c.ownReads);
        EXPECT_EQ(larger.reads, c.largerReads);
        EXPECT_EQ(other.reads, c.refillReads);
        EXPECT_EQ(bitmap->scale(), c.shownScale);
        QF_ddSurface* pixels = bitmap->surface();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->getScale(), c.shownScale);
        EXPECT_EQ(pixels->getCreatedDepth(), t->getCreatedDepth());
        // Pixel (3, 3) of the surface itself: 2x pixels, not 1x enlarged.
        EXPECT_EQ(at(*pixels, 3, 3), shown(colourAt(3 + c.shownShift, 3)));
        if (c.shownScale == 1) {
            EXPECT_EQ(at(*t, 3, 3), shown(colourAt(3 + c.shownShift, 3)));
        }
    }
}

// The archive is cut short while the game runs: when the bitmap must make
// its pixels again it draws nothing, asks the archive once, not every
// frame, and asks again after the next change of depth.
TEST_P(BitmapReadingTest, AnArchiveCutShortUnderTheGameDrawsNothing) {
    struct Case {
        const char* name;
        bool fromLarger;  // the pixels were of a larger picture
    };
    for (const Case& c :
         {Case{"back from a larger picture", true}, Case{"after a change of depth", false}}) {
        SCOPED_TRACE(c.name);
        Archive own{4, 4, 0}, larger{8, 8, 5};
        auto bitmap = readingBitmap(own);
        if (c.fromLarger) bitmap->useScaledLater(larger.reader(), 2);
        auto t = target();
        bitmap->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
        own.whole = false;
        own.reads = 0;
        if (c.fromLarger) {
            bitmap->useOwnPicture();
        } else {
            changeDepth();
        }
        t = target();
        for (int frame = 0; frame < 3; ++frame) {
            bitmap->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
            bitmap->drawTiled(t.get(), 0, 0, 8, 8, 0, 0, 0, 0, 0);
            bitmap->drawScaled(t.get(), 0, 0, 8, 8, 0, 0, 4, 4, 0);
            std::uint32_t row[4];
            bitmap->readRow(0, row);
        }
        EXPECT_EQ(drawnTotal(*t), 0);
        EXPECT_EQ(own.reads, 1);
        // Whole again (the file put back): the next change of depth reads it.
        own.whole = true;
        changeDepth();
        t = target();
        bitmap->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(own.reads, 2);
        EXPECT_EQ(at(*t, 3, 3), shown(colourAt(3, 3)));
    }
}

// A refill whose picture cannot be read, or is of another size, changes
// nothing: the bitmap goes on reading its own.
TEST_P(BitmapReadingTest, ARefillThatCannotBeReadChangesNothing) {
    Archive own{4, 4, 0}, broken{4, 4, 9}, wrongSize{5, 4, 9};
    broken.whole = false;
    auto bitmap = readingBitmap(own);
    EXPECT_FALSE(bitmap->refillFrom(broken.reader()));
    EXPECT_FALSE(bitmap->refillFrom(wrongSize.reader()));
    EXPECT_FALSE(bitmap->refillFrom(nullptr));
    auto t = target();
    bitmap->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(at(*t, 3, 3), shown(colourAt(3, 3)));
    EXPECT_EQ(own.reads, 1);
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapReadingTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
}  // namespace image_test
