// Drawing into the window's mixing surface: backgrounds, children on top,
// zero sizes, label text and margins, adjustment layers at the edges.
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "framework/components/bboard.h"
#include "framework/core/dd_surface.h"

namespace {

// Checks component drawing by reading pixels back from the window's mixing surface. A typical test
// builds a small tree with QF_CreateComponent, whose attribute list ends with 0, puts it on the
// top layer with show(), wipes the surface with clear() and then calls draw() on the root.
// Clearing right before drawing means a colour found afterwards was painted by that draw. The
// drawOn test differs: its board stays off the layers and is painted onto a layer of a second
// screen. DepthTest repeats the colour check on surfaces of other pixel formats.
class DrawingTest : public ComponentTest {
protected:
    // Whether any pixel of the rectangle has the colour.
    bool anyPixel(int x0, int y0, int x1, int y1, const QF_Colour& colour) const {
        // The right and bottom edges are exclusive, so (0, 0, 40, 40) scans pixels 0 to 39 both
        // ways.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (pixelAt(x, y) == colour) return true;
            }
        }
        return false;
    }
};

// The board covers x 10 to 59 and y 20 to 59, so 60 in either direction is the first pixel
// outside. The green label spans x 15 to 34 and the blue one x 25 to 44, both y 25 to 34. In the
// shared columns 25 to 34 the later child wins, hence blue at (25, 25).
TEST_F(DrawingTest, BoardFillsItsRectangleThenDrawsChildrenInOrder) {
    Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, 10, QF_ATTR_Y, 20,
                                   QF_ATTR_WIDTH, 50, QF_ATTR_HEIGHT, 40, QF_ATTR_BACKGROUND, &kRed,
                                   0));
    Owned under(QF_CreateComponent(QF_KIND_LABEL, board.get(), QF_ATTR_REL_X, 5, QF_ATTR_REL_Y, 5,
                                   QF_ATTR_WIDTH, 20, QF_ATTR_HEIGHT, 10, QF_ATTR_BACKGROUND,
                                   &kGreen, 0));
    Owned over(QF_CreateComponent(QF_KIND_LABEL, board.get(), QF_ATTR_REL_X, 15, QF_ATTR_REL_Y, 5,
                                  QF_ATTR_WIDTH, 20, QF_ATTR_HEIGHT, 10, QF_ATTR_BACKGROUND, &kBlue,
                                  0));
    show(board.get());
    clear();
    implOf<QF_ComponentI>(board.get())->draw();
    struct Case {
        int x, y;
        QF_Colour colour;
    } cases[] = {
        {10, 20, kRed},   {59, 59, kRed},   {60, 20, kBlack}, {10, 60, kBlack}, {9, 20, kBlack},
        {15, 25, kGreen}, {24, 25, kGreen}, {25, 25, kBlue},  {44, 34, kBlue},  {45, 25, kRed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelAt(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

TEST_F(DrawingTest, ZeroSizeOrNoLayerDrawsNothing) {
    struct Case {
        const char* name;
        int width, height;
        bool onScreen;
    } cases[] = {
        {"zero width", 0, 30, true},
        {"zero height", 30, 0, true},
        {"no layer", 30, 30, false},
    };
    // The case that skips show() comes last, so the window already has its screen from the cases
    // before it.
    for (const Case& c : cases) {
        Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_WIDTH, c.width,
                                       QF_ATTR_HEIGHT, c.height, QF_ATTR_BACKGROUND, &kRed, 0));
        // The child has a size of its own, so finding no green shows that a board which draws
        // nothing also holds back its children.
        Owned child(QF_CreateComponent(QF_KIND_LABEL, board.get(), QF_ATTR_WIDTH, 10,
                                       QF_ATTR_HEIGHT, 10, QF_ATTR_BACKGROUND, &kGreen, 0));
        if (c.onScreen) show(board.get());
        clear();
        implOf<QF_ComponentI>(board.get())->draw();
        EXPECT_FALSE(anyPixel(0, 0, 40, 40, kRed)) << c.name;
        EXPECT_FALSE(anyPixel(0, 0, 40, 40, kGreen)) << c.name;
        // The layer refers to this iteration's tree, which is destroyed at the end of the loop
        // body, so it is taken off the layer first.
        screen->setLayerComponent(nullptr, kLayer);
    }
}

TEST_F(DrawingTest, ABoardWithoutColourIsTransparent) {
    Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_WIDTH, 30, QF_ATTR_HEIGHT, 30,
                                   QF_ATTR_BACKGROUND, &kRed, 0));
    // A null colour removes the red given at creation. The blue surface must then show through,
    // where a leftover background would give red.
    board->setColor(QF_ATTR_BACKGROUND, nullptr);
    show(board.get());
    clear(kBlue);
    implOf<QF_ComponentI>(board.get())->draw();
    EXPECT_EQ(pixelAt(5, 5), kBlue);
    EXPECT_TRUE(implOf<QF_ComponentI>(board.get())->isTransparent());
}

TEST_F(DrawingTest, DrawOnPaintsTheTreeOntoTheGivenLayer) {
    QF_Component* made = QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_WIDTH, 30,
                                            QF_ATTR_HEIGHT, 30, QF_ATTR_BACKGROUND, &kRed, 0);
    Owned board(made);
    // The child starts at x 40, beyond the board's 30 pixel width, so green at (45, 5) also shows
    // that children are not clipped to their parent.
    Owned child(QF_CreateComponent(QF_KIND_LABEL, made, QF_ATTR_REL_X, 40, QF_ATTR_WIDTH, 10,
                                   QF_ATTR_HEIGHT, 10, QF_ATTR_BACKGROUND, &kGreen, 0));
    // Like a dialog: made before any surface existed, on no layer of its
    // own, painted onto another screen's layer.
    QF_ScreenI other(window);
    other.addLayer(kLayer);
    window->setScreen(&other);
    clear();
    // drawOn belongs to the board's public handle, not to its implementation. The cast is valid
    // because the component was made as QF_KIND_BBOARD.
    static_cast<QF_BBoard*>(made)->drawOn(other.getLastLayer());
    EXPECT_EQ(pixelAt(5, 5), kRed);
    EXPECT_EQ(pixelAt(45, 5), kGreen);
}

// Margins count on both sides. A width of 40 with margin 8 leaves 24 pixels for text, while a
// width of 20 with margin 10 leaves none, as does the height of 20 with margin 10. Only the text
// is red, so one red pixel inside the label proves it was drawn.
TEST_F(DrawingTest, LabelTextShowsInsideMarginsThatLeaveRoom) {
    struct Case {
        const char* name;
        int width, marginX, marginY;
        bool textShown;
    } cases[] = {
        {"no margins", 40, 0, 0, true},
        {"margin below half", 40, 8, 2, true},
        {"margin x half the width", 20, 10, 0, false},
        {"margin y half the height", 40, 0, 10, false},
    };
    for (const Case& c : cases) {
        Owned label(QF_CreateComponent(
            QF_KIND_LABEL, nullptr, QF_ATTR_X, 100, QF_ATTR_Y, 100, QF_ATTR_WIDTH, c.width,
            QF_ATTR_HEIGHT, 20, QF_ATTR_BACKGROUND, &kBlue, QF_ATTR_FOREGROUND, &kRed, QF_ATTR_TEXT,
            "W", QF_ATTR_MARGIN_X, c.marginX, QF_ATTR_MARGIN_Y, c.marginY, 0));
        show(label.get());
        clear();
        implOf<QF_ComponentI>(label.get())->draw();
        EXPECT_EQ(pixelAt(100, 100), kBlue) << c.name;  // background always
        EXPECT_EQ(anyPixel(100, 100, 100 + c.width, 120, kRed), c.textShown) << c.name;
        screen->setLayerComponent(nullptr, kLayer);
    }
}

// Each rectangle is cut to the 640 by 480 surface. The first runs from x -20 to 29, so (0, 0) is
// dimmed and (30, 5) is the first column left alone. The second would reach 669 by 509, so the
// surface's last pixel (639, 479) is its furthest visible corner.
TEST_F(DrawingTest, AdjustmentLayerDarkensOnlyTheVisiblePartOverItsChild) {
    const QF_Colour grey = QF_Colour::rgb(200, 200, 200);
    struct Case {
        const char* name;
        int x, y, width, height;
        int insideX, insideY;    // a pixel of the layer on the surface
        int outsideX, outsideY;  // a pixel beyond it
    } cases[] = {
        {"off the left and top", -20, -10, 50, 40, 0, 0, 30, 5},
        {"off the right and bottom", 620, 460, 50, 50, 639, 479, 615, 470},
        {"wholly inside", 100, 100, 10, 10, 105, 105, 110, 105},
    };
    for (const Case& c : cases) {
        Owned layer(QF_CreateComponent(QF_KIND_ADJUSTMENTLAYER, nullptr, QF_ATTR_X, c.x, QF_ATTR_Y,
                                       c.y, QF_ATTR_WIDTH, c.width, QF_ATTR_HEIGHT, c.height,
                                       QF_ATTR_ADJUST_KIND, 2, QF_ATTR_ADJUST_AMOUNT, 100, 0));
        show(layer.get());
        clear(grey);
        implOf<QF_ComponentI>(layer.get())->draw();
        const QF_Colour dimmed = pixelAt(c.insideX, c.insideY);
        EXPECT_LT(dimmed.red, grey.red) << c.name;
        EXPECT_EQ(pixelAt(c.outsideX, c.outsideY), grey) << c.name;
        screen->setLayerComponent(nullptr, kLayer);
    }
    // Wholly off the surface: nothing at all changes.
    Owned off(QF_CreateComponent(QF_KIND_ADJUSTMENTLAYER, nullptr, QF_ATTR_X, 640, QF_ATTR_WIDTH,
                                 50, QF_ATTR_HEIGHT, 50, QF_ATTR_ADJUST_KIND, 2,
                                 QF_ATTR_ADJUST_AMOUNT, 100, 0));
    // The layer starts at x 640, one past the last column, so the nearest pixel that could wrongly
    // change is (639, 0).
    show(off.get());
    clear(grey);
    implOf<QF_ComponentI>(off.get())->draw();
    EXPECT_EQ(pixelAt(639, 0), grey);
}

TEST_F(DrawingTest, AdjustmentLayerDimsTheChildItDraws) {
    Owned dim(QF_CreateComponent(QF_KIND_ADJUSTMENTLAYER, nullptr, QF_ATTR_WIDTH, 640,
                                 QF_ATTR_HEIGHT, 480, QF_ATTR_ADJUST_KIND, 2, QF_ATTR_ADJUST_AMOUNT,
                                 100, 0));
    Owned child(QF_CreateComponent(QF_KIND_LABEL, dim.get(), QF_ATTR_WIDTH, 10, QF_ATTR_HEIGHT, 10,
                                   QF_ATTR_BACKGROUND, &kRed, 0));
    show(dim.get());
    clear();
    implOf<QF_ComponentI>(dim.get())->draw();
    const QF_Colour drawn = pixelAt(5, 5);
    // The surface was cleared to black, so some red proves the child was drawn. Less than 255
    // proves the adjustment was applied after the child, not before it.
    EXPECT_GT(drawn.red, 0);
    EXPECT_LT(drawn.red, 255);
}

class DepthTest : public ComponentTest, public ::testing::WithParamInterface<QF_PixelFormat> {
protected:
    // The format goes through the base constructor because the desktop must be set before the
    // application and window are created there. GetParam() is static in GoogleTest, so it can be
    // called this early.
    DepthTest() : ComponentTest(GetParam()) {}
};

TEST_P(DepthTest, ColoursAreConvertedForTheSurfaceFormat) {
    Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_WIDTH, 40, QF_ATTR_HEIGHT, 40,
                                   QF_ATTR_BACKGROUND, &kBlue, 0));
    Owned label(QF_CreateComponent(QF_KIND_LABEL, board.get(), QF_ATTR_WIDTH, 10, QF_ATTR_HEIGHT,
                                   10, QF_ATTR_BACKGROUND, &kRed, 0));
    show(board.get());
    // Without this check the colour comparisons could pass on a surface of another format and
    // prove nothing about the conversion.
    ASSERT_EQ(surface()->getPixelFormat(), GetParam());
    clear();
    implOf<QF_ComponentI>(board.get())->draw();
    EXPECT_EQ(pixelAt(5, 5), kRed);
    EXPECT_EQ(pixelAt(20, 20), kBlue);
    // A colour set once the tree is on its surface is converted at once.
    label->setColor(QF_ATTR_BACKGROUND, &kGreen);
    // There is no second show() here, so setColor itself has to convert the new colour for the
    // surface.
    implOf<QF_ComponentI>(board.get())->draw();
    EXPECT_EQ(pixelAt(5, 5), kGreen);
}

// The bit depth becomes the test name suffix. GoogleTest needs these names to be unique, so a
// second format of the same depth would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(Depths, DepthTest,
                         ::testing::Values(QF_PixelFormat::rgb565(), QF_PixelFormat::rgb888(),
                                           QF_PixelFormat::xrgb8888()),
                         [](const auto& info) { return std::to_string(info.param.bitsPerPixel); });

}  // namespace
