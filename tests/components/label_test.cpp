// Labels with pictures: size taken from the picture or its part, later
// sizes winning, opacity, and what reaches the picture's draw.
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "fake_bitmap.h"
#include "framework/components/bboard.h"
#include "framework/components/label.h"

namespace {

// Checks how labels, boards and scaled labels turn a picture into a size, an opacity and a draw
// call. The fixture holds two 40 by 20 green fakes that differ only in the extra flag given to the
// second. Drawing tests put the component on the screen, clear, call draw on its implementation,
// then compare the calls the fake recorded with the pixels that came out. The recorded call shows
// which arguments were passed, the pixels show what they covered.
class LabelTest : public ComponentTest {
protected:
    FakeBitmapHandle picture{40, 20, kGreen};
    FakeBitmapHandle opaque{40, 20, kGreen, false};
};

TEST_F(LabelTest, SizeComesFromThePictureUntilAWidthFollows) {
    // Only 10 columns remain right of x = 30, so the width becomes 40 - 30 = 10; the height stays
    // 10, because 5 + 10 fits in 20.
    const QF_SourceRect part{30, 5, 30, 10};
    // Attributes take effect in argument order, up to the closing 0. The picture sets both sizes,
    // so a 100 given before it is lost, while a 100 given after it replaces the 40 and leaves the
    // height at 20.
    struct Case {
        const char* name;
        Owned label;
        int width, height;
    } cases[] = {
        {"picture",
         Owned(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_PICTURE, &picture.handle, 0)), 40,
         20},
        {"width after",
         Owned(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_PICTURE, &picture.handle,
                                  QF_ATTR_WIDTH, 100, 0)),
         100, 20},
        {"width before",
         Owned(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_WIDTH, 100, QF_ATTR_PICTURE,
                                  &picture.handle, 0)),
         40, 20},
        // The part is cut to the picture: 30 + 30 > 40.
        {"part",
         Owned(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_PICTURE, &picture.handle,
                                  QF_ATTR_SOURCE_RECT, &part, 0)),
         10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueOf(c.label.get(), QF_ATTR_WIDTH), c.width) << c.name;
        EXPECT_EQ(valueOf(c.label.get(), QF_ATTR_HEIGHT), c.height) << c.name;
        // Starts as null so that a getObject that writes nothing fails below. The label must hand
        // back the same handle, not a copy.
        QF_Object* stored = nullptr;
        c.label->getObject(QF_ATTR_PICTURE, &stored);
        EXPECT_EQ(stored, &picture.handle) << c.name;
    }
}

TEST_F(LabelTest, AWiderLabelPassesItsWidthToThePicture) {
    Owned label(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_X, 10, QF_ATTR_Y, 10,
                                   QF_ATTR_PICTURE, &picture.handle, QF_ATTR_PALETTE, 2, 0));
    label->setValue(QF_ATTR_WIDTH, 100);
    show(label.get());
    clear();
    implOf<QF_ComponentI>(label.get())->draw();
    // The fifth number is the label's width of 100, although the picture has only 40 columns; the
    // last is the palette.
    EXPECT_EQ(picture.bitmap->calls, (std::vector<std::string>{"draw 10,10,0,0,100,20,2"}));
    EXPECT_EQ(pixelAt(10, 10), kGreen);
    // Last pixel of the picture: 10 + 40 - 1 and 10 + 20 - 1.
    EXPECT_EQ(pixelAt(49, 29), kGreen);
}

TEST_F(LabelTest, OpacityFollowsThePictureAndTheBackground) {
    Owned keyed(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_PICTURE, &picture.handle, 0));
    Owned full(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_PICTURE, &opaque.handle, 0));
    Owned coloured(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_PICTURE, &picture.handle,
                                      QF_ATTR_BACKGROUND, &kRed, 0));
    EXPECT_TRUE(implOf<QF_ComponentI>(keyed.get())->isTransparent());
    EXPECT_FALSE(implOf<QF_ComponentI>(full.get())->isTransparent());
    // The same picture left the first label transparent; the background colour alone makes this
    // one opaque.
    EXPECT_FALSE(implOf<QF_ComponentI>(coloured.get())->isTransparent());
}

TEST_F(LabelTest, MarginsThatHideTheTextStillShowPictureAndBackground) {
    // Margins of 10 on both sides use up the whole width of 20, so no column is left for the text.
    Owned label(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_X, 50, QF_ATTR_Y, 50,
                                   QF_ATTR_PICTURE, &picture.handle, QF_ATTR_WIDTH, 20,
                                   QF_ATTR_BACKGROUND, &kBlue, QF_ATTR_FOREGROUND, &kRed,
                                   QF_ATTR_MARGIN_X, 10, QF_ATTR_TEXT, "W", 0));
    show(label.get());
    clear();
    implOf<QF_ComponentI>(label.get())->draw();
    EXPECT_EQ(picture.bitmap->calls.size(), 1u);
    EXPECT_EQ(pixelAt(50, 50), kGreen);
    // Red is used for the text alone, so one red pixel in the 20 by 20 box would mean that a glyph
    // got through.
    for (int y = 50; y < 70; ++y) {
        for (int x = 50; x < 70; ++x) EXPECT_NE(pixelAt(x, y), kRed) << x << "," << y;
    }
}

TEST_F(LabelTest, BoardPicturesDrawOnceOrTiledAndWinOverTheColour) {
    struct Case {
        const char* name;
        int tile;
        std::string call;
    } cases[] = {
        {"once", 0, "draw 13,24,0,0,0,0,1"},
        {"tiled", 1, "tiled 13,24,100,50,0,0,0,0,1"},
    };
    for (const Case& c : cases) {
        // The fake is shared by both cases and would otherwise still hold the first one's call.
        picture.bitmap->calls.clear();
        Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, 10, QF_ATTR_Y, 20,
                                       QF_ATTR_WIDTH, 100, QF_ATTR_HEIGHT, 50, QF_ATTR_BACKGROUND,
                                       &kRed, QF_ATTR_PICTURE, &picture.handle, QF_ATTR_PICTURE_X,
                                       3, QF_ATTR_PICTURE_Y, 4, QF_ATTR_PALETTE, 1, QF_ATTR_TILE,
                                       c.tile, 0));
        show(board.get());
        clear();
        implOf<QF_ComponentI>(board.get())->draw();
        EXPECT_EQ(picture.bitmap->calls, (std::vector<std::string>{c.call})) << c.name;
        EXPECT_NE(pixelAt(10, 20), kRed) << c.name;  // the colour is not filled
        // Takes the board off the layer before it goes out of scope at the end of the iteration.
        screen->setLayerComponent(nullptr, kLayer);
    }
}

TEST_F(LabelTest, ScaledLabelStretchesTheWholePicture) {
    // Unlike the plain label, a width given before the picture stays: the picture is stretched to
    // 80 by 30 from its full 40 by 20.
    Owned scaled(QF_CreateComponent(QF_KIND_SCALEDLABEL, nullptr, QF_ATTR_X, 5, QF_ATTR_Y, 6,
                                    QF_ATTR_WIDTH, 80, QF_ATTR_HEIGHT, 30, QF_ATTR_PICTURE,
                                    &picture.handle, 0));
    show(scaled.get());
    clear();
    implOf<QF_ComponentI>(scaled.get())->draw();
    EXPECT_EQ(picture.bitmap->calls, (std::vector<std::string>{"scaled 5,6,80,30,0,0,40,20,0"}));
    EXPECT_EQ(pixelAt(84, 35), kGreen);
    EXPECT_FALSE(implOf<QF_ComponentI>(scaled.get())->isTransparent());
}

}  // namespace
