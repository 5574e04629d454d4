// Mouse, key and character routing through a screen's layers, captures,
// hover list and keyboard focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/components/layer.h"
#include "screen_fixture.h"

namespace {

using Log = std::vector<std::string>;

// Chooses the screen handler a table row calls, so one table can mix presses, releases and moves.
// The order here has nothing to do with the event codes in the expected logs: Move is last in this
// list but is reported as code 0, and LeftDown is first but is reported as 1.
enum class Op { LeftDown, LeftUp, RightDown, RightUp, Move };

// There is no default case, so an Op added without its own case calls nothing and shows up only as
// a missing entry in the log a row expects.
void send(QF_ScreenI& screen, Op op, int x, int y) {
    switch (op) {
        case Op::LeftDown:
            screen.onLeftDown(x, y);
            break;
        case Op::LeftUp:
            screen.onLeftUp(x, y);
            break;
        case Op::RightDown:
            screen.onRightDown(x, y);
            break;
        case Op::RightUp:
            screen.onRightUp(x, y);
            break;
        case Op::Move:
            screen.onMouseMove(x, y);
            break;
    }
}

// The root covers 100 to 149 in both directions. Off it, the callback gets a null component and a
// code: 0 for a move, 1 and 2 for left down and up, 3 and 4 for right down and up. On it, presses
// and releases go to the root alone, but a move is reported to the callback first and then goes to
// the root as well.
TEST_F(ScreenTest, PressesOffEveryRootGoToTheEventCallback) {
    FakeComponent root("root", &log, 100, 100, 50, 50);
    screen->setLayerComponent(&root, 0);
    struct Case {
        Op op;
        int x, y;
        Log expected;
    } cases[] = {
        {Op::LeftDown, 5, 6, {"event(null,1,5,6)"}},
        {Op::LeftUp, 5, 6, {"event(null,2,5,6)"}},
        {Op::RightDown, 5, 6, {"event(null,3,5,6)"}},
        {Op::RightUp, 5, 6, {"event(null,4,5,6)"}},
        {Op::Move, 5, 6, {"event(null,0,5,6)"}},
        // Right and bottom edges are outside, left and top inside.
        {Op::LeftDown, 150, 120, {"event(null,1,150,120)"}},
        {Op::LeftDown, 120, 150, {"event(null,1,120,150)"}},
        {Op::LeftDown, 100, 100, {"root.mouseDown(100,100)"}},
        {Op::LeftDown, 149, 149, {"root.mouseDown(149,149)"}},
        {Op::RightDown, 120, 120, {"root.rightDown(120,120)"}},
        {Op::RightUp, 120, 120, {"root.rightUp(120,120)"}},
        {Op::LeftUp, 120, 120, {"root.mouseUp(120,120)"}},
        {Op::Move,
         120,
         120,
         {"event(null,0,120,120)", "root.mouseMove(120,120)", "root.mouseEnter"}},
    };
    // The rows share one screen, so their order matters. The only move onto the root comes last
    // and finds it not yet hovered, which is why mouseEnter is expected. After an earlier move
    // onto the root, mouseEnter would not come again.
    for (const Case& c : cases) {
        log.clear();
        send(*screen, c.op, c.x, c.y);
        EXPECT_EQ(log, c.expected) << "at " << c.x << "," << c.y;
        // The last position is kept whether the root or the callback took the input.
        EXPECT_EQ(screen->getLastX(), c.x);
        EXPECT_EQ(screen->getLastY(), c.y);
    }
}

// Layer 1 lies above the board and has no root. Left presses, left releases and moves look through
// it and reach the board, while right presses and releases end at the callback although the board
// covers 10,20.
TEST_F(ScreenTest, RootlessTopLayerPassesLeftAndMoveButNotRightButtonDown) {
    FakeComponent board("board", &log, 0, 0, 640, 480);
    screen->setLayerComponent(&board, 0);
    screen->addLayer(1);
    struct Case {
        Op op;
        Log expected;
    } cases[] = {
        {Op::LeftDown, {"board.mouseDown(10,20)"}},
        {Op::LeftUp, {"board.mouseUp(10,20)"}},
        {Op::RightDown, {"event(null,3,10,20)"}},
        {Op::RightUp, {"event(null,4,10,20)"}},
        {Op::Move, {"event(null,0,10,20)", "board.mouseMove(10,20)", "board.mouseEnter"}},
    };
    for (const Case& c : cases) {
        log.clear();
        send(*screen, c.op, 10, 20);
        EXPECT_EQ(log, c.expected);
    }
}

// The first three presses each end on a different layer. At 5,5 the walk skips top and stops at
// middle, at 50,50 it skips both small roots and reaches bottom, and at 305,305 top takes the
// press at once.
TEST_F(ScreenTest, WalkGoesDownPastRootsNotUnderThePointerButStopsAtARootlessLayer) {
    FakeComponent bottom("bottom", &log, 0, 0, 640, 480);
    FakeComponent middle("middle", &log, 0, 0, 10, 10);
    FakeComponent top("top", &log, 300, 300, 10, 10);
    screen->addLayer(1);
    screen->addLayer(2);
    screen->setLayerComponent(&bottom, 0);
    screen->setLayerComponent(&middle, 1);
    screen->setLayerComponent(&top, 2);

    screen->onLeftDown(5, 5);
    screen->onLeftDown(50, 50);
    screen->onLeftDown(305, 305);
    EXPECT_EQ(log,
              (Log{"middle.mouseDown(5,5)", "bottom.mouseDown(50,50)", "top.mouseDown(305,305)"}));

    // Without a root in the middle, the walk from the top ends there and the
    // second walk starts at the middle layer itself.
    log.clear();
    // Layers are kept in id order, so the one after the first is layer 1, which held middle. The
    // bottom root still covers 50,50, yet the press below is reported with a null component.
    screen->getFirstLayer()->getNext()->setComponent(nullptr);
    screen->onLeftDown(50, 50);
    EXPECT_EQ(log, (Log{"event(null,1,50,50)"}));
}

// The flag is lowered first, so the result does not depend on its starting value. The screen has
// no root here, so a press that meets no component raises it too.
TEST_F(ScreenTest, LeftPressSetsTheLeftPressFlag) {
    screen->setLeftPressFlag(false);
    screen->onLeftDown(1, 1);
    EXPECT_TRUE(screen->getLeftPressFlag());
}

// The button covers 10 to 29 in both directions, so a release at 300,200 can reach it only through
// the capture taken by the press at 15,15. Left and right follow the same rule, each with its own
// pair of calls.
TEST_F(ScreenTest, ReleaseGoesToTheCaptureEvenOffItAndClearsIt) {
    struct Case {
        Op press, release;
        const char* pressed;
        const char* released;
        const char* uncaptured;
    } cases[] = {
        {Op::LeftDown, Op::LeftUp, "button.mouseDown(15,15)", "button.mouseUp(300,200)",
         "event(null,2,300,200)"},
        {Op::RightDown, Op::RightUp, "button.rightDown(15,15)", "button.rightUp(300,200)",
         "event(null,4,300,200)"},
    };
    for (const Case& c : cases) {
        ScreenTest::log.clear();
        FakeComponent button("button", &log, 10, 10, 20, 20);
        // Makes the fake take the capture when it is pressed. Without a capture the first release
        // would go to the callback, as the second one does.
        button.capturesPresses = true;
        screen->setLayerComponent(&button, 0);
        send(*screen, c.press, 15, 15);
        send(*screen, c.release, 300, 200);
        // The capture has to be gone once the release is handled. If it stayed, the second release
        // would reach the button as well and the callback line would be missing.
        EXPECT_EQ(screen->getLeftCapture(), nullptr);
        EXPECT_EQ(screen->getRightCapture(), nullptr);
        // The next release off the button is nobody's.
        send(*screen, c.release, 300, 200);
        EXPECT_EQ(log, (Log{c.pressed, c.released, c.uncaptured}));
    }
}

// The two buttons have separate captures. A right release off the component goes to the callback,
// and it must leave the left capture alone so that the left release still finds its way back.
TEST_F(ScreenTest, LeftCaptureDoesNotTakeRightReleases) {
    FakeComponent button("button", &log, 10, 10, 20, 20);
    button.capturesPresses = true;
    screen->setLayerComponent(&button, 0);
    screen->onLeftDown(15, 15);
    log.clear();
    screen->onRightUp(300, 200);
    EXPECT_EQ(log, (Log{"event(null,4,300,200)"}));
    EXPECT_EQ(screen->getLeftCapture(), &button);
}

// Neither point lies on thumb, which is 5 by 5 at the origin, and 120,10 lies on other, which
// still hears nothing. The capture therefore replaces the search through the layers. Only the
// first move brings mouseEnter, since thumb counts as hovered from then on.
TEST_F(ScreenTest, MoveCaptureTakesEveryMoveAfterTheCallbackHearsOfIt) {
    FakeComponent thumb("thumb", &log, 0, 0, 5, 5);
    FakeComponent other("other", &log, 100, 0, 50, 50);
    // Being the root of no layer, thumb is linked to the screen by hand. For a root,
    // setLayerComponent does this.
    thumb.setScreen(screen.get());
    screen->setLayerComponent(&other, 0);
    screen->setMoveCapture(&thumb);
    screen->onMouseMove(120, 10);
    screen->onMouseMove(-4, 900);
    EXPECT_EQ(log, (Log{"event(null,0,120,10)", "thumb.mouseMove(120,10)", "thumb.mouseEnter",
                        "event(null,0,-4,900)", "thumb.mouseMove(-4,900)"}));
    // Unlike a press capture, which ends with its release, a move capture outlasts the moves it
    // receives.
    EXPECT_EQ(screen->getMoveCapture(), &thumb);
}

// The last constructor argument matches the slot each fake takes in the hover list: panel 0,
// button 1. The parent hears moves, enters and leaves before its child. Going from the button to
// 50,50 makes only the button leave, and coming back enters only the button, because the panel
// stayed hovered throughout.
TEST_F(ScreenTest, HoverFollowsThePointerAndLeavesOnceWhenItMovesOffEveryRoot) {
    FakeComponent panel("panel", &log, 0, 0, 100, 100, 0);
    FakeComponent button("button", &log, 10, 10, 20, 20, 1);
    panel.child = &button;
    button.setScreen(screen.get());
    screen->setLayerComponent(&panel, 0);

    screen->onMouseMove(15, 15);
    EXPECT_EQ(screen->getHoverCount(), 2);
    EXPECT_EQ(screen->getHover(0), &panel);
    EXPECT_EQ(screen->getHover(1), &button);
    screen->onMouseMove(50, 50);
    // The list was cut after slot 0. The panel keeps its place there, so the return to 15,15 logs
    // no second panel.mouseEnter.
    EXPECT_EQ(screen->getHoverCount(), 1);
    screen->onMouseMove(15, 15);
    screen->onMouseMove(500, 400);
    screen->onMouseMove(501, 400);
    EXPECT_EQ(log, (Log{
                       "event(null,0,15,15)",
                       "panel.mouseMove(15,15)",
                       "panel.mouseEnter",
                       "button.mouseMove(15,15)",
                       "button.mouseEnter",
                       "event(null,0,50,50)",
                       "panel.mouseMove(50,50)",
                       "button.mouseLeave",
                       "event(null,0,15,15)",
                       "panel.mouseMove(15,15)",
                       "button.mouseMove(15,15)",
                       "button.mouseEnter",
                       "event(null,0,500,400)",
                       "panel.mouseLeave",
                       "button.mouseLeave",
                       "event(null,0,501,400)",
                   }));
    // The slots are checked as well as the count because getHover does not stop at the count: the
    // next test reads slot 3 while the count is 0. A stale pointer left in a slot would stay
    // visible.
    EXPECT_EQ(screen->getHoverCount(), 0);
    EXPECT_EQ(screen->getHover(0), nullptr);
    EXPECT_EQ(screen->getHover(1), nullptr);
}

// Setting the same component again at its depth tells nobody. Putting b in its place makes a leave
// before b enters. Null and the depths -1 and 20 change nothing, so b is still in slot 3
// afterwards.
TEST_F(ScreenTest, SetHoverReplacesTheEntryAtItsDepthAndIgnoresBadArguments) {
    FakeComponent a("a", &log);
    FakeComponent b("b", &log);
    a.setScreen(screen.get());
    b.setScreen(screen.get());
    screen->setHover(3, &a);
    screen->setHover(3, &a);
    screen->setHover(3, &b);
    screen->setHover(3, nullptr);
    screen->setHover(-1, &a);
    screen->setHover(20, &a);
    EXPECT_EQ(log, (Log{"a.mouseEnter", "a.mouseLeave", "b.mouseEnter"}));
    EXPECT_EQ(screen->getHover(3), &b);
    EXPECT_EQ(screen->getHoverCount(), 0);  // only clearing moves the count

    log.clear();
    // Clearing from a depth empties the slots from there on and sets the count to that depth, even
    // when this raises it. From 4, slot 3 is untouched and the count goes from 0 to 4; from 3, b
    // is told to leave and the count becomes 3.
    screen->clearHoverFrom(4);
    EXPECT_EQ(screen->getHoverCount(), 4);
    screen->clearHoverFrom(3);
    EXPECT_EQ(log, (Log{"b.mouseLeave"}));
    EXPECT_EQ(screen->getHoverCount(), 3);
    // The depth is held between 0 and 20, the size of the list: 99 gives 20 and -5 gives 0. The
    // count can thus cover empty slots, so code that walks the list must expect null entries.
    screen->clearHoverFrom(99);
    EXPECT_EQ(screen->getHoverCount(), 20);
    screen->clearHoverFrom(-5);
    EXPECT_EQ(screen->getHoverCount(), 0);
}

// Giving the focus to its present holder must not make it lose it, so a.loseFocus appears once for
// three calls. Setting null takes the focus away and still tells b.
TEST_F(ScreenTest, NewFocusMakesTheOldOneLoseIt) {
    FakeComponent a("a", &log);
    FakeComponent b("b", &log);
    screen->setKeyboardFocus(&a);
    screen->setKeyboardFocus(&a);
    screen->setKeyboardFocus(&b);
    screen->setKeyboardFocus(nullptr);
    EXPECT_EQ(log, (Log{"a.loseFocus", "b.loseFocus"}));
    EXPECT_EQ(screen->getKeyboardFocus(), nullptr);
}

// The focused component is asked first, and its answer decides: 0 passes the character on to the
// callback, while 1 and -1 both stop it there. The 7 reaches the callback but not keyChar, which
// logs 0 as its second number.
TEST_F(ScreenTest, CharacterGoesToTheFocusAndFallsBackToTheCallback) {
    struct Case {
        bool focused;
        int consumes;
        Log expected;
    } cases[] = {
        {false, 0, {"char(65,7)"}},
        {true, 0, {"edit.keyChar(65,0)", "char(65,7)"}},
        {true, 1, {"edit.keyChar(65,0)"}},
        {true, -1, {"edit.keyChar(65,0)"}},
    };
    FakeComponent edit("edit", &log);
    for (const Case& c : cases) {
        log.clear();
        edit.consumesKeys = c.consumes;
        screen->setKeyboardFocus(c.focused ? &edit : nullptr);
        // Taking the focus from edit would log edit.loseFocus. In the present row order that does
        // not happen, but this second clearing lets rows be reordered or added freely.
        log.clear();
        screen->onChar(65, 7);
        EXPECT_EQ(log, c.expected);
    }
    // With neither a focus nor a callback the character is dropped quietly.
    screen->setKeyboardFocus(nullptr);
    screen->setCharCallback(nullptr);
    log.clear();
    screen->onChar(65, 7);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScreenTest, KeysGoToTheirCallbacksWhenSet) {
    static Log* keys = nullptr;
    // The lambdas below capture nothing and can reach the log only through a static. It is
    // assigned on each run because the initializer runs once, while every run has a new fixture
    // with its own log.
    keys = &log;
    // These come before any key callback is set and must leave no trace, so the expected log
    // starts with key 27.
    screen->onKeyDown(13, 1);
    screen->onKeyUp(13, 1);
    screen->setKeyDownCallback([](std::uint32_t w, std::int32_t l) {
        keys->push_back("down " + std::to_string(w) + " " + std::to_string(l));
    });
    screen->setKeyUpCallback([](std::uint32_t w, std::int32_t l) {
        keys->push_back("up " + std::to_string(w) + " " + std::to_string(l));
    });
    screen->onKeyDown(27, 3);
    screen->onKeyUp(37, 4);
    EXPECT_EQ(log, (Log{"down 27 3", "up 37 4"}));
}

// The result is the callback's own answer, 17 here, or 0 when the callback is not called. A
// component without a handle is not reported, and neither is null. Presses off every root do
// arrive with a null component, so they do not pass through this check.
TEST_F(ScreenTest, ReportEventNeedsACallbackAndAHandle) {
    eventResult = 17;
    FakeComponent bare("bare", &log);
    EXPECT_EQ(screen->reportEvent(&bare, 5, 1, 2), 0);
    EXPECT_EQ(screen->reportEvent(nullptr, 5, 1, 2), 0);
    EXPECT_TRUE(log.empty());

    QF_Component handle;
    auto* owned = new FakeComponent("owned", &log);
    // The handle owns the component from here on and destroys it with itself, so the test does not
    // delete it.
    handle.attachImplementation(owned);
    EXPECT_EQ(screen->reportEvent(owned, 7, -3, 9), 17);
    EXPECT_EQ(log, (Log{"event(handle,7,-3,9)"}));

    screen->setEventCallback(nullptr);
    EXPECT_EQ(screen->reportEvent(owned, 7, -3, 9), 0);
}

// The hover list starts as a, gone, b. Removing the middle entry closes the gap: b moves from slot
// 2 to slot 1, slot 2 becomes null and the count drops from 3 to 2.
TEST_F(ScreenTest, ForgetComponentDropsEveryReferenceAndKeepsOtherHoverEntriesInOrder) {
    FakeComponent a("a", &log, 0, 0, 10, 10);
    FakeComponent gone("gone", &log, 0, 0, 10, 10);
    FakeComponent b("b", &log);
    screen->addLayer(1);
    screen->setLayerComponent(&gone, 0);
    screen->setLayerComponent(&a, 1);
    screen->setHover(0, &a);
    screen->setHover(1, &gone);
    screen->setHover(2, &b);
    // setHover leaves the count alone, so this call raises it to 3 without disturbing the three
    // slots just filled.
    screen->clearHoverFrom(3);
    screen->setKeyboardFocus(&gone);
    screen->setLeftCapture(&gone);
    screen->setRightCapture(&gone);
    screen->setMoveCapture(&gone);
    // Drops the mouseEnter lines of the setup, so the empty log below speaks for forgetComponent
    // alone.
    log.clear();

    screen->forgetComponent(&gone);

    EXPECT_TRUE(log.empty());  // nobody is told
    EXPECT_EQ(screen->getKeyboardFocus(), nullptr);
    EXPECT_EQ(screen->getLeftCapture(), nullptr);
    EXPECT_EQ(screen->getRightCapture(), nullptr);
    EXPECT_EQ(screen->getMoveCapture(), nullptr);
    EXPECT_EQ(screen->getFirstLayer()->getComponent(), nullptr);
    EXPECT_EQ(screen->getLastLayer()->getComponent(), &a);
    EXPECT_EQ(screen->getHoverCount(), 2);
    EXPECT_EQ(screen->getHover(0), &a);
    EXPECT_EQ(screen->getHover(1), &b);
    EXPECT_EQ(screen->getHover(2), nullptr);
}

// Nothing calls forgetComponent here. Deleting the handle destroys the button, and that alone must
// clear its layer, the focus, the capture and its hover slot. The other entry moves from slot 1 to
// slot 0.
TEST_F(ScreenTest, DestroyingAComponentMakesTheScreenForgetIt) {
    FakeComponent other("other", &log);
    auto* handle = new QF_Component;
    auto* button = new FakeComponent("button", &log, 0, 0, 10, 10);
    handle->attachImplementation(button);
    screen->setLayerComponent(button, 0);
    screen->setHover(0, button);
    screen->setHover(1, &other);
    screen->clearHoverFrom(2);
    screen->setKeyboardFocus(button);
    screen->setLeftCapture(button);
    delete handle;

    EXPECT_EQ(screen->getFirstLayer()->getComponent(), nullptr);
    EXPECT_EQ(screen->getKeyboardFocus(), nullptr);
    EXPECT_EQ(screen->getLeftCapture(), nullptr);
    EXPECT_EQ(screen->getHover(0), &other);
    EXPECT_EQ(screen->getHoverCount(), 1);
    log.clear();
    // Input after the loss reaches no freed component.
    screen->onLeftUp(5, 5);
    // No layer has a root any more, so the pointer is over nothing and other, still in slot 0, is
    // told to leave.
    screen->onMouseMove(5, 5);
    EXPECT_EQ(log, (Log{"event(null,2,5,5)", "event(null,0,5,5)", "other.mouseLeave"}));
}

}  // namespace
