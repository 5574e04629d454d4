// Scroll handles: travel from the thumb, values and offsets, page steps
// beside the thumb, and drags that leave the window.
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "fake_bitmap.h"
#include "framework/components/scroll_handle.h"
#include "framework/platform/headless/headless_platform.h"

namespace {

// Checks how a scroll handle converts between value, offset and pointer position. The thumb's size
// fixes the travel, the range maps that travel to values, and a press either pages or starts a
// drag depending on where it lands. Most tests use a range of 176 over a travel of 175, so that
// value and offset are the same number and a single expectation serves for both. Changes are also
// followed through the log, where the handle reports its new value.
class ScrollHandleTest : public ComponentTest {
protected:
    // A horizontal handle at (100, 50), 200 wide, with a 24 by 16 thumb.
    QF_Component* make(std::int32_t range) {
        // No height is given: it comes from the thumb, so the handle covers rows 50 to 65 and the
        // presses at y = 55 hit it. The caller takes ownership of the result.
        QF_Component* c =
            QF_CreateComponent(QF_KIND_SCROLLHANDLE, nullptr, QF_ATTR_ORIENTATION, QF_HORIZONTAL,
                               QF_ATTR_X, 100, QF_ATTR_Y, 50, QF_ATTR_WIDTH, 200, QF_ATTR_PICTURE,
                               &thumb.handle, QF_ATTR_RANGE, range, 0);
        c->setName("handle");
        return c;
    }
    QF_ScrollHandleI* impl(QF_Component* c) const { return implOf<QF_ScrollHandleI>(c); }

    FakeBitmapHandle thumb{24, 16, kRed};
};

TEST_F(ScrollHandleTest, TravelAndCrossSizeFollowTheThumb) {
    Owned handle(make(176));
    EXPECT_EQ(impl(handle.get())->getTravel(), 175);  // 200 - 24 - 1
    EXPECT_EQ(valueOf(handle.get(), QF_ATTR_HEIGHT), 16);
    handle->setValue(QF_ATTR_WIDTH, 100);
    EXPECT_EQ(impl(handle.get())->getTravel(), 75);
    const QF_SourceRect part{0, 0, 10, 12};
    handle->setRect(QF_ATTR_SOURCE_RECT, &part);
    // The part replaces the picture as the thumb: 100 - 10 - 1, with the part's 12 as height.
    EXPECT_EQ(impl(handle.get())->getTravel(), 89);
    EXPECT_EQ(valueOf(handle.get(), QF_ATTR_HEIGHT), 12);
    // Without a picture there is no thumb and no travel.
    handle->setValue(QF_ATTR_PICTURE, 0);
    EXPECT_EQ(impl(handle.get())->getTravel(), 0);
}

TEST_F(ScrollHandleTest, ValuesAndOffsets) {
    // The offset is value * travel / (range - 1), rounded down, so 50 * 175 / 100 = 87.5 gives 87.
    // Values run from 0 to range - 1; others leave the handle at 0.
    struct Case {
        std::int32_t range, value;
        int expectedValue, expectedOffset;
    } cases[] = {
        {176, 100, 100, 100},                     // range 176 over travel 175: value equals offset
        {176, 175, 175, 175}, {176, 176, 0, 0},   // the range itself is out of bounds
        {176, -1, 0, 0},      {101, 50, 50, 87},  // 50 * 175 / 100
        {1, 0, 0, 0},                             // no offset change below range 2
    };
    for (const Case& c : cases) {
        Owned handle(make(c.range));
        show(handle.get());
        handle->setValue(QF_ATTR_VALUE, c.value);
        EXPECT_EQ(valueOf(handle.get(), QF_ATTR_VALUE), c.expectedValue) << c.value;
        EXPECT_EQ(impl(handle.get())->getOffset(), c.expectedOffset) << c.value;
    }
    Owned handle(make(176));
    show(handle.get());
    handle->setValue(QF_ATTR_VALUE, 0);  // already 0: still reported
    EXPECT_EQ(log, (std::vector<std::string>{"handle:7(0,0)"}));
    handle->setValue(QF_ATTR_VALUE, 70);
    // The thumb stays at offset 70, and its value is worked out again for the new range.
    handle->setValue(QF_ATTR_RANGE, 11);                 // the value follows the offset
    EXPECT_EQ(valueOf(handle.get(), QF_ATTR_VALUE), 4);  // 10 * 70 / 175
}

TEST_F(ScrollHandleTest, PressBesideTheThumbPagesButNeverPastThePressPoint) {
    // Positions count from the handle's left edge at 100. A press at 130 is 30 along, so a step of
    // 40 is cut to 30. Paging back from 100 by 90 would reach 10, but the thumb's far edge stops
    // at the press: 60 - 24 = 36. From 5, a step of 10 would go below 0 and is clamped.
    struct Case {
        const char* name;
        int startOffset, pageStep, pressX;
        int expectedOffset;
    } cases[] = {
        {"forward by the least step", 0, 10, 250, 10},
        {"forward stops at the press", 0, 40, 130, 30},
        {"back by the step", 100, 10, 110, 90},
        {"back stops with the far edge at the press", 100, 90, 160, 36},  // 160-100-24
        {"back clamps at 0", 5, 10, 101, 0},
    };
    for (const Case& c : cases) {
        Owned handle(make(176));
        show(handle.get());
        handle->setValue(QF_ATTR_VALUE, c.startOffset);
        handle->setValue(QF_ATTR_PAGE_STEP, c.pageStep);
        // Drops the entry made by setting the start value, so that the first one left belongs to
        // the press.
        log.clear();
        screen->onLeftDown(c.pressX, 55);
        EXPECT_EQ(impl(handle.get())->getOffset(), c.expectedOffset) << c.name;
        EXPECT_EQ(valueOf(handle.get(), QF_ATTR_VALUE), c.expectedOffset) << c.name;
        EXPECT_FALSE(impl(handle.get())->isDragging()) << c.name;
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log.front(), "handle:7(" + std::to_string(c.expectedOffset) + ",0)") << c.name;
        screen->onLeftUp(c.pressX, 55);
    }
}

TEST_F(ScrollHandleTest, APartOfThePictureIsTheThumbForPressesToo) {
    Owned handle(make(176));
    const QF_SourceRect part{0, 0, 10, 12};
    handle->setRect(QF_ATTR_SOURCE_RECT, &part);
    show(handle.get());
    // The thumb covers 100 to 109, so this press pages by the default step of 10; measured by the
    // full picture it would have started a drag.
    screen->onLeftDown(112, 55);  // beside the 10 pixels drawn, within the picture's 24
    EXPECT_FALSE(impl(handle.get())->isDragging());
    EXPECT_EQ(impl(handle.get())->getOffset(), 10);
    screen->onLeftUp(112, 55);
    screen->onLeftDown(115, 55);  // on the thumb, now at 110
    EXPECT_TRUE(impl(handle.get())->isDragging());
}

TEST_F(ScrollHandleTest, PageStepAcceptsOnlySensibleSizes) {
    Owned handle(make(176));
    // A refused step leaves the default of 10 in place. 1999 is the largest size accepted, as 2000
    // is already refused.
    for (std::int32_t step : {0, -5, 2000, 5000}) {
        handle->setValue(QF_ATTR_PAGE_STEP, step);
        EXPECT_EQ(valueOf(handle.get(), QF_ATTR_PAGE_STEP), 10) << step;
    }
    handle->setValue(QF_ATTR_PAGE_STEP, 1999);
    EXPECT_EQ(valueOf(handle.get(), QF_ATTR_PAGE_STEP), 1999);
}

TEST_F(ScrollHandleTest, DraggingFollowsThePointerAndClampsOffTheWindow) {
    Owned handle(make(176));
    show(handle.get());
    handle->setValue(QF_ATTR_VALUE, 50);
    // The grab distance of 5 is kept for the whole drag: the offset is x - 100 - 5, so x = 205
    // gives 100.
    screen->onLeftDown(155, 55);  // 5 pixels into the thumb at 150
    EXPECT_TRUE(impl(handle.get())->isDragging());
    EXPECT_EQ(screen->getMoveCapture(), impl(handle.get()));
    EXPECT_TRUE(platform.mouseCaptured());
    // 0x8000 | 40 has the sign bit of a 16-bit coordinate set and must count as far left, giving
    // 0; read as the positive 32808 it would give 175. At 900 the offset of 795 is clamped to the
    // travel.
    struct Step {
        int x;
        int offset;
    } steps[] = {{205, 100}, {-30, 0}, {0x8000 | 40, 0}, {900, 175}, {160, 55}};
    for (const Step& s : steps) {
        log.clear();
        // Capture keeps the moves coming, and only x matters during a drag.
        screen->onMouseMove(s.x, 300);  // far below the handle too
        EXPECT_EQ(impl(handle.get())->getOffset(), s.offset) << s.x;
        EXPECT_EQ(log.back(), "handle:7(" + std::to_string(s.offset) + ",0)") << s.x;
    }
    // Released far to the right, yet the thumb stays where the last move put it, at 55.
    screen->onLeftUp(900, 300);
    EXPECT_FALSE(impl(handle.get())->isDragging());
    EXPECT_EQ(screen->getMoveCapture(), nullptr);
    EXPECT_FALSE(platform.mouseCaptured());
    screen->onMouseMove(250, 55);  // no longer dragging
    EXPECT_EQ(impl(handle.get())->getOffset(), 55);
}

TEST_F(ScrollHandleTest, DrawsTheThumbAtItsOffset) {
    Owned handle(make(176));
    show(handle.get());
    handle->setValue(QF_ATTR_VALUE, 30);
    clear();
    implOf<QF_ComponentI>(handle.get())->draw();
    // Drawn at 100 + 30. The zero size still yields the whole picture, as the pixel at 153,65, its
    // last corner, shows.
    EXPECT_EQ(thumb.bitmap->calls, (std::vector<std::string>{"draw 130,50,0,0,0,0,0"}));
    EXPECT_EQ(pixelAt(130, 50), kRed);
    // One column left of the thumb: the track itself is not painted.
    EXPECT_EQ(pixelAt(129, 50), kBlack);
    EXPECT_EQ(pixelAt(153, 65), kRed);
}

}  // namespace
