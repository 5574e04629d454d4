/*
 * Checks animated pictures from image to screen, at the colour depths in kDepths. An animated
 * image is either one sheet cut into equal frames or a list of frames with images of their own; a
 * bitmap is made from it on the fixture's device, and an animation holds the current frame and
 * draws from that bitmap. The tests draw into a target and compare its pixels with the source
 * colours at the matching places. The last two cover the table that makes bitmaps from an archive
 * and the log lines that drawing writes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bitmap_fixture.h"
#include "framework/core/trace_log.h"
#include "framework/images/animated_bitmap.h"
#include "framework/images/animated_image.h"
#include "framework/images/archive_writer.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/image_table.h"
#include "image_bytes.h"

namespace image_test {
namespace {

using AnimationTest = BitmapTest;

// Frame i starts at column i % columns and row i / columns, times the frame size. With 3 columns,
// frame 3 falls in column 0 of row 1 and so starts at (0, 170), while 4 columns keep it in the
// first row at (390, 0).
TEST_P(AnimationTest, SheetFramesLieInRowsOfColumns) {
    auto sheet = colourImage(520, 340);
    QF_StaticImage sheetHandle;
    sheetHandle.attachImplementation(sheet.get());
    struct Case {
        int columns;
        std::vector<std::pair<int, int>> origins;
    };
    const Case cases[] = {
        {4, {{0, 0}, {130, 0}, {260, 0}, {390, 0}}},
        {3, {{0, 0}, {130, 0}, {260, 0}, {0, 170}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        std::unique_ptr<QF_AnimatedImage> image(
            QF_AnimatedImage::create(&sheetHandle, c.columns, 130, 170, 4));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), 130);
        EXPECT_EQ(image->height(), 170);
        std::unique_ptr<QF_AnimatedBitmap> bitmap(QF_AnimatedBitmap::create(device_, image.get()));
        auto* impl = implOf<QF_AnimatedBitmapI>(bitmap.get());
        ASSERT_EQ(impl->frameCount(), 4);
        ASSERT_NE(impl->composite(), nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(std::make_pair(impl->frame(i)->originX(), impl->frame(i)->originY()),
                      c.origins[i]);
            EXPECT_FALSE(impl->frame(i)->wholeBitmap());
        }
        // Drawing the last frame with size 0 draws exactly one whole frame.
        QF_Animation animation(bitmap.release(), true);
        animation.setFrame(3);
        auto t = target();
        animation.draw(t.get(), 10, 20, 0, 0, 0, 0, 0);
        EXPECT_EQ(drawnTotal(*t), 130 * 170);
        EXPECT_EQ(at(*t, 10, 20), shown(colourAt(c.origins[3].first, c.origins[3].second)));
        EXPECT_EQ(at(*t, 139, 189),
                  shown(colourAt(c.origins[3].first + 129, c.origins[3].second + 169)));
    }
    EXPECT_EQ(QF_AnimatedImage::create(nullptr, 4, 130, 170, 4), nullptr);
    EXPECT_EQ(QF_AnimatedImage::create(&sheetHandle, 0, 130, 170, 4), nullptr);
}

TEST_P(AnimationTest, FrameControlWrapsAndIgnoresIndexesOutside) {
    auto sheet = colourImage(40, 10);
    QF_StaticImage sheetHandle;
    sheetHandle.attachImplementation(sheet.get());
    std::unique_ptr<QF_AnimatedImage> image(QF_AnimatedImage::create(&sheetHandle, 4, 10, 10, 4));
    QF_Animation animation(QF_AnimatedBitmap::create(device_, image.get()), true);
    EXPECT_EQ(animation.frame(), 0);
    EXPECT_EQ(animation.frameRate(), 0);
    animation.setFrameRate(8);
    EXPECT_EQ(animation.frameRate(), 8);
    struct Step {
        const char* name;
        void (*act)(QF_Animation&);
        int expected;
    };
    // The steps share one animation and build on each other, so their order matters. Stepping
    // wraps at both ends, 0 back to 3 and 3 on to 0, but setting an index outside 0 to 3 is
    // ignored: frame 1 survives both 4 and -1.
    const Step steps[] = {
        {"previous from the first", [](QF_Animation& a) { a.previousFrame(); }, 3},
        {"next from the last", [](QF_Animation& a) { a.nextFrame(); }, 0},
        {"next", [](QF_Animation& a) { a.nextFrame(); }, 1},
        {"set to the frame count", [](QF_Animation& a) { a.setFrame(4); }, 1},
        {"set negative", [](QF_Animation& a) { a.setFrame(-1); }, 1},
        {"set inside", [](QF_Animation& a) { a.setFrame(2); }, 2},
    };
    for (const Step& s : steps) {
        s.act(animation);
        EXPECT_EQ(animation.frame(), s.expected) << s.name;
    }
    EXPECT_EQ(animation.width(), 10);
    EXPECT_EQ(animation.height(), 10);
}

// Tiles and stretches of an animation come from the current frame's region
// of the sheet only.
TEST_P(AnimationTest, TilesAndStretchesStayInsideTheFrame) {
    // Frame 2 of four 10-pixel frames covers sheet columns 20 to 29, so a colour from outside that
    // span shows that a draw left its frame.
    auto sheet = colourImage(40, 10);
    QF_StaticImage sheetHandle;
    sheetHandle.attachImplementation(sheet.get());
    std::unique_ptr<QF_AnimatedImage> image(QF_AnimatedImage::create(&sheetHandle, 4, 10, 10, 4));
    QF_Animation animation(QF_AnimatedBitmap::create(device_, image.get()), true);
    animation.setFrame(2);
    auto t = target();
    // Tile size 0 stands for the frame size: a width of 25 takes two whole tiles and half of a
    // third, with joins at 10 and 20.
    animation.drawTiled(t.get(), 0, 0, 25, 10, 0, 0, 0, 0, 0);
    EXPECT_EQ(drawnInRow(*t, 0), 25);
    EXPECT_EQ(at(*t, 0, 0), shown(colourAt(20, 0)));
    EXPECT_EQ(at(*t, 19, 0), shown(colourAt(29, 0)));
    EXPECT_EQ(at(*t, 20, 0), shown(colourAt(20, 0))) << "the next tile starts the frame again";
    auto t2 = target();
    // A 40-pixel tile would run on into frame 3 and put sheet column 30 at x = 10. Cut to 10
    // pixels, the second tile starts there with column 20.
    animation.drawTiled(t2.get(), 0, 0, 30, 10, 0, 0, 40, 10, 0);
    EXPECT_EQ(at(*t2, 10, 0), shown(colourAt(20, 0))) << "tiles are cut to the frame size";
    auto t3 = target();
    animation.drawScaled(t3.get(), 0, 0, 20, 20, 0, 0, 10, 10, 0);
    EXPECT_EQ(drawnTotal(*t3), 400);
    EXPECT_EQ(at(*t3, 19, 19), shown(colourAt(29, 9)));
    // The buffer needs room for the sheet's 40 pixels, not the frame's 10, because readRow ignores
    // the current frame.
    std::vector<std::uint32_t> row(40);
    implOf<QF_AnimationI>(&animation)->readRow(0, row.data());
    EXPECT_EQ(row[39], dd_->colourToPixel(colourAt(39, 0))) << "rows come from the whole sheet";
}

TEST_P(AnimationTest, FramesOfTheirOwnShareOnePaletteSet) {
    auto anim = std::make_unique<QF_AnimatedImageI>();
    for (int i = 0; i < 2; ++i) {
        anim->addFrame(std::make_unique<QF_ImageFrameI>(anim.get(), true, RECT{}, nullptr,
                                                        indexedImage(3 + i, 2, 1)));
    }
    anim->addFrame(nullptr);
    // setPaletteSet hands back the set it replaces, and the caller must delete it. The new set is
    // a copy, so frame 0's image keeps its own.
    delete anim->setPaletteSet(new QF_PaletteSetI(*anim->frame(0)->image()->paletteSet()));
    QF_AnimatedBitmapI bitmap(dd_, anim.get());
    ASSERT_EQ(bitmap.frameCount(), 3);
    EXPECT_EQ(bitmap.composite(), nullptr);
    EXPECT_EQ(bitmap.frameWidth(), 3) << "the first present frame's size";
    ASSERT_TRUE(bitmap.frame(0)->wholeBitmap());
    EXPECT_EQ(bitmap.frame(1)->width(), 4);
    EXPECT_EQ(bitmap.frame(2), nullptr);
    EXPECT_EQ(bitmap.frame(0)->bitmap()->palettes(), bitmap.frame(1)->bitmap()->palettes());

    QF_AnimationI animation(&bitmap);
    auto t = target();
    // Frame 1 is 4 pixels wide, yet size 0 draws 3 by 2: the default size comes from the first
    // present frame, not from the current one.
    animation.nextFrame();
    animation.draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(drawnTotal(*t), 3 * 2) << "size 0 is the frame size";
    // The current slot is now the null one. Its draw goes to x = 50, clear of the earlier pixels,
    // so row 0 would count more than 3 if anything appeared.
    animation.nextFrame();
    animation.draw(t.get(), 50, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(drawnInRow(*t, 0), 3) << "an empty slot draws nothing";
}

TEST_P(AnimationTest, BitmapTableMakesEachBitmapOnce) {
    auto a = colourImage(5, 5);
    auto b = indexedImage(4, 4, 1);
    QF_AnimatedImageI animated;
    ImageArchiveWriter writer;
    // Index 2 is left out to give an empty entry between filled ones, and index 3 holds an
    // animated image, from which no static bitmap is made.
    writer.setEntry(0, a.get());
    writer.setEntry(1, b.get());
    writer.setEntry(3, &animated);
    File f(std::tmpfile());
    ASSERT_TRUE(writer.write(f.get()));
    std::rewind(f.get());
    for (int release : {0, 1}) {
        SCOPED_TRACE(release ? "releasing images" : "keeping images");
        std::unique_ptr<QF_ImageTable> images(QF_ImageTable::create(f.get()));
        std::unique_ptr<QF_BitmapTable> table(
            QF_BitmapTable::create(device_, images.get(), release));
        ASSERT_NE(table, nullptr);
        QF_StaticBitmap* first = table->getBitmap(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(table->getBitmap(0), first);
        EXPECT_EQ(first->width(), 5);
        EXPECT_EQ(table->getBitmap(1)->isPaletteBitmap(), 1);
        EXPECT_EQ(table->getBitmap(2), nullptr) << "empty entry";
        EXPECT_EQ(table->getBitmap(3), nullptr) << "no static image";
        EXPECT_EQ(table->getBitmap(4), nullptr);
        EXPECT_EQ(table->getBitmap(-1), nullptr);
        auto* entry = implOf<QF_ImageTableI>(images.get())->dir().entry(0);
        EXPECT_EQ(entry->image() == nullptr, release == 1);
        // A bitmap whose image left the table still rebuilds after a
        // depth change.
        platform_->setDesktopFormat(GetParam().format.bitsPerPixel == 16
                                        ? QF_PixelFormat::xrgb8888()
                                        : QF_PixelFormat::rgb565());
        // Rebuilding for the other depth needs the source pixels again, so the bitmap has to keep
        // them reachable even when the table has let its image go.
        dd_->restoreSurfaces();
        auto t = target();
        first->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(at(*t, 4, 4), shown(colourAt(4, 4)));
        platform_->setDesktopFormat(GetParam().format);
        dd_->restoreSurfaces();
        std::rewind(f.get());
    }
    EXPECT_EQ(QF_BitmapTable::create(device_, nullptr, 0), nullptr);
}

// The blit log, while open, gets one line per drawing call.
TEST_P(AnimationTest, DrawingCallsWriteTheBlitLog) {
    auto sheet = colourImage(8, 4);
    QF_StaticImage sheetHandle;
    sheetHandle.attachImplementation(sheet.get());
    std::unique_ptr<QF_AnimatedImage> image(QF_AnimatedImage::create(&sheetHandle, 2, 4, 4, 2));
    QF_Animation animation(QF_AnimatedBitmap::create(device_, image.get()), true);
    auto* anim = implOf<QF_AnimationI>(&animation);
    auto t = target(16, 16);
    char folder[] = "/tmp/velmora-imagelog-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    char* previous = getcwd(nullptr, 0);
    // The log is found by a relative name, so the folder change must come before openBlitLog.
    ASSERT_EQ(chdir(folder), 0);
    openBlitLog();
    anim->draw(t.get(), 0, 0, 0, 0, 0, 0, 0);
    anim->drawScaled(t.get(), 0, 0, 4, 4, 0, 0, 4, 4, 0);
    anim->drawTiled(t.get(), 0, 0, 4, 4, 0, 0, 0, 0, 0);
    // Closing the logs first makes sure buffered lines are in the file before it is read back.
    closeTraceLogsForTest();
    std::vector<std::string> lines;
    if (std::FILE* f = std::fopen("log_bltEngine.txt", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            // Only the picture lines; the surfaces add their own.
            if (line[0] != ' ') lines.emplace_back(line);
        }
        std::fclose(f);
    }
    // rmdir removes only an empty folder, so the log goes first. getcwd with a null buffer
    // allocates the path, which is why it is freed.
    std::remove("log_bltEngine.txt");
    ASSERT_EQ(chdir(previous), 0);
    std::free(previous);
    rmdir(folder);
    // An animation draws through its frame's static bitmap, so one call logs two lines, its own
    // first. The strings end in a newline because fgets keeps it.
    const std::vector<std::string> expected = {
        "QF_AnimationI::draw\n",       "QF_StaticBitmapI::draw\n",
        "QF_AnimationI::drawScaled\n", "QF_StaticBitmapI::drawScaled\n",
        "QF_AnimationI::drawTiled\n",  "QF_StaticBitmapI::drawTiled\n",
    };
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, AnimationTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
}  // namespace image_test
