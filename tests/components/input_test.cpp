// Input through a screen into component trees: the child under the pointer,
// captures, hover enter and leave, and what each kind reports and plays.
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "framework/components/bboard.h"

namespace {

using Log = std::vector<std::string>;

// Sends pointer input to the screen and compares the fixture's log with the exact sequence
// expected. An event reads name:code(a,b), where code 0 is a move, 1 and 2 are left down and up, 3
// and 4 right down and up, and 5 and 6 enter and leave. Showing the board clears the log, so each
// test starts with an empty one.
class InputTest : public ComponentTest {
protected:
    // A board at (100, 100) 200 by 100 holding two overlapping labels and
    // one of zero width. Every component carries sounds named after it.
    InputTest() {
        board.reset(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, 100, QF_ATTR_Y, 100,
                                       QF_ATTR_WIDTH, 200, QF_ATTR_HEIGHT, 100, QF_ATTR_EVENT_A, 1,
                                       QF_ATTR_EVENT_B, 2, QF_ATTR_SOUND_DOWN, 10,
                                       QF_ATTR_SOUND_ENTER, 15, 0));
        board->setName("board");
        left.reset(leaf("left", 0, 30, 11));
        right.reset(leaf("right", 20, 30, 21));  // overlaps left at rel x 20..29
        empty.reset(leaf("empty", 60, 0, 31));
        show(board.get());
    }

    // One number fixes everything a leaf reports. For 21 the event values are 210 and 211, and the
    // sounds run from 21 for left down to 26 for leave, so a log entry can be traced back to its
    // leaf and action.
    QF_Component* leaf(const char* name, int relX, int width, int sounds) {
        QF_Component* c = QF_CreateComponent(
            QF_KIND_LABEL, board.get(), QF_ATTR_REL_X, relX, QF_ATTR_REL_Y, 10, QF_ATTR_WIDTH,
            width, QF_ATTR_HEIGHT, 20, QF_ATTR_EVENT_A, sounds * 10, QF_ATTR_EVENT_B,
            sounds * 10 + 1, QF_ATTR_SOUND_DOWN, sounds, QF_ATTR_SOUND_UP, sounds + 1,
            QF_ATTR_SOUND_RIGHT_DOWN, sounds + 2, QF_ATTR_SOUND_RIGHT_UP, sounds + 3,
            QF_ATTR_SOUND_ENTER, sounds + 4, QF_ATTR_SOUND_LEAVE, sounds + 5, 0);
        c->setName(name);
        return c;
    }

    // Members are destroyed in reverse order, so the leaves go before the board, and all of them
    // go before the base class takes down the screen and window.
    Owned board, left, right, empty;
};

TEST_F(InputTest, OverlappingChildrenGoToTheOneAddedLastAndZeroSizeIsNeverHit) {
    auto* b = implOf<QF_BBoardI>(board.get());
    // Left covers x 100 to 129 and right covers x 120 to 149, so 105 belongs to left alone, 125 to
    // both and 135 to right alone. The third label sits at 160 with no width.
    EXPECT_EQ(b->childAt(105, 115), implOf<QF_ComponentI>(left.get()));
    EXPECT_EQ(b->childAt(125, 115), implOf<QF_ComponentI>(right.get()));
    EXPECT_EQ(b->childAt(160, 115), nullptr);
    // Changing the order value puts left on top where they overlap.
    left->setValue(QF_ATTR_ORDER, 5);
    EXPECT_EQ(b->childAt(125, 115), implOf<QF_ComponentI>(left.get()));
    EXPECT_EQ(b->childAt(135, 115), implOf<QF_ComponentI>(right.get()));
}

TEST_F(InputTest, PressesAndReleasesReportWhatEachSideSends) {
    struct Case {
        const char* name;
        void (QF_ScreenI::*press)(int, int);
        void (QF_ScreenI::*release)(int, int);
        int x, y;
        Log expected;
    } cases[] = {
        {"leaf left button: event values down, pointer up",
         &QF_ScreenI::onLeftDown,
         &QF_ScreenI::onLeftUp,
         125,
         115,
         {"sound 21", "right:1(210,211)", "sound 22", "right:2(125,115)"}},
        {"leaf right button",
         &QF_ScreenI::onRightDown,
         &QF_ScreenI::onRightUp,
         105,
         115,
         {"sound 13", "left:3(110,111)", "sound 14", "left:4(110,111)"}},
        // No child there: the board captures, plays nothing and sends its
        // own values both ways; over the zero-width child too.
        {"container left button",
         &QF_ScreenI::onLeftDown,
         &QF_ScreenI::onLeftUp,
         160,
         115,
         {"board:1(1,2)", "board:2(1,2)"}},
        {"container right button",
         &QF_ScreenI::onRightDown,
         &QF_ScreenI::onRightUp,
         250,
         190,
         {"board:3(1,2)", "board:4(1,2)"}},
        {"off every root",
         &QF_ScreenI::onLeftDown,
         &QF_ScreenI::onLeftUp,
         10,
         10,
         {"null:1(10,10)", "null:2(10,10)"}},
    };
    // Each press is followed by its release within the same case, so no capture is carried into
    // the next one.
    for (const Case& c : cases) {
        log.clear();
        ((*screen).*c.press)(c.x, c.y);
        ((*screen).*c.release)(c.x, c.y);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(InputTest, ReleaseOutsideStillReachesThePressedLeaf) {
    screen->onLeftDown(105, 115);
    EXPECT_EQ(screen->getLeftCapture(), implOf<QF_ComponentI>(left.get()));
    log.clear();
    // The capture from the press decides who hears the release, not the position. The left release
    // passes on the pointer's coordinates even though they are outside the leaf, while the right
    // release below sends the leaf's own values.
    screen->onLeftUp(600, 400);
    EXPECT_EQ(log, (Log{"sound 12", "left:2(600,400)"}));
    EXPECT_EQ(screen->getLeftCapture(), nullptr);
    log.clear();
    screen->onRightDown(105, 115);
    log.clear();
    screen->onRightUp(-5, -5);
    EXPECT_EQ(log, (Log{"sound 14", "left:4(110,111)"}));
}

TEST_F(InputTest, HoverEntersAndLeavesBetweenSiblingsAndOffEveryRoot) {
    // The screen reports the raw move first, with no component. Entering then runs from the board
    // down to the leaf, and the leaf finally reports the move. Both enter sounds are 15, the
    // board's own and left's 11 + 4, so the event entries tell them apart.
    screen->onMouseMove(105, 115);
    EXPECT_EQ(log, (Log{"null:0(105,115)", "sound 15", "board:5(1,2)", "sound 15",
                        "left:5(110,111)", "left:0(110,111)"}));
    log.clear();
    // The board stays hovered between siblings and reports nothing. The old leaf leaves before the
    // new one enters.
    screen->onMouseMove(135, 115);
    EXPECT_EQ(log, (Log{"null:0(135,115)", "sound 16", "left:6(110,111)", "sound 25",
                        "right:5(210,211)", "right:0(210,211)"}));
    log.clear();
    // Inside the board but over no child: only the leaf goes.
    screen->onMouseMove(250, 180);
    EXPECT_EQ(log, (Log{"null:0(250,180)", "sound 26", "right:6(210,211)"}));
    screen->onMouseMove(135, 115);
    log.clear();
    // Leaving also runs from the board to the leaf. The board has no leave sound set, so its event
    // stands alone in the log.
    screen->onMouseMove(5, 5);
    EXPECT_EQ(log, (Log{"null:0(5,5)", "board:6(1,2)", "sound 26", "right:6(210,211)"}));
    EXPECT_EQ(screen->getHoverCount(), 0);
    log.clear();
    screen->onMouseMove(6, 6);
    EXPECT_EQ(log, (Log{"null:0(6,6)"}));
}

TEST_F(InputTest, ADestroyedChildLeavesItsBoardAndTheScreen) {
    screen->onLeftDown(105, 115);
    screen->onMouseMove(105, 115);
    // Kept for its address alone: after the reset it is compared with the board's children and
    // must not be dereferenced.
    QF_ComponentI* gone = implOf<QF_ComponentI>(left.get());
    left.reset();
    EXPECT_FALSE(implOf<QF_BBoardI>(board.get())->hasChild(gone));
    EXPECT_EQ(screen->getLeftCapture(), nullptr);
    // Level 0 of the hover chain is the board and level 1 was the leaf, which has to be dropped
    // when the leaf is destroyed.
    EXPECT_EQ(screen->getHover(1), nullptr);
    log.clear();
    screen->onLeftUp(105, 115);  // nothing left there to hear it
    EXPECT_EQ(log, (Log{"board:2(1,2)"}));
}

TEST_F(InputTest, ChildrenOutliveTheirBoard) {
    board.reset();
    EXPECT_EQ(implOf<QF_ComponentI>(left.get())->getParent(), nullptr);
    left->setValue(QF_ATTR_ORDER, 3);  // no board to re-insert into
    // With no parent the relative value no longer moves the label, so x stays at 100 instead of
    // becoming 109.
    left->setValue(QF_ATTR_REL_X, 9);
    EXPECT_EQ(valueOf(left.get(), QF_ATTR_X), 100);
}

TEST_F(InputTest, RemovingAChildMakesItParentlessAndForgotten) {
    // The press gives the screen a capture on the leaf, so the removal has something to clear.
    screen->onLeftDown(105, 115);
    auto* board_ = static_cast<QF_Manager*>(board.get());
    board_->removeChild(left.get());
    auto* impl = implOf<QF_ComponentI>(left.get());
    EXPECT_EQ(impl->getParent(), nullptr);
    EXPECT_EQ(impl->getDepth(), 0);
    EXPECT_EQ(impl->getScreen(), nullptr);
    EXPECT_EQ(screen->getLeftCapture(), nullptr);
    // replaceChild takes the new one out first and puts it last.
    board_->replaceChild(right.get(), left.get());
    auto* b = implOf<QF_BBoardI>(board.get());
    EXPECT_FALSE(b->hasChild(implOf<QF_ComponentI>(right.get())));
    // The leaf is back at its old place, and being added again has also given it the board's
    // screen and a depth of 1.
    EXPECT_EQ(b->childAt(105, 115), impl);
    EXPECT_EQ(impl->getScreen(), screen.get());
    EXPECT_EQ(impl->getDepth(), 1);
}

}  // namespace
