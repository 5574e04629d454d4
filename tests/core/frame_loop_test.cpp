// The frame loop on the headless platform: elapsed time, callback order,
// focus, close and quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/components/screen.h"
#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "support/headless_fixture.h"
#include "support/recording_callback.h"

using qf::platform::Message;
using qf::platform::MessageKind;

namespace {

// Runs the real application loop on a simulated platform and reads the outcome from one shared
// list of calls. The update, post-render and close callbacks and the present hook all append to
// that list, so it shows their order across sources. Time moves only by the counter, one step per
// frame, which makes elapsed times exact. Each run needs something to end it: the update callback
// quits after a set number of active updates, or a test posts a close message.
constexpr std::int64_t kStep = 16000;  // 16 ms per frame at 1 MHz

class FrameLoopTest : public HeadlessTest {
protected:
    FrameLoopTest() {
        app.reset(QF_Application::createApplication(nullptr));
        app->setTitle("Loop");
        device.reset(QF_DisplayDevice::createDisplayDevice(app.get(), 640, 480, &window));
        app->setDisplayDevice(device.get());
        platform.setCounterStepPerFrame(kStep);
        platform.setPresentHook([this](const qf::platform::PresentedFrame&) {
            calls.push_back({"present", 0.0f, true});
        });
        update.onInvoke = [this] { onFrame(); };
    }
    // Only the handle is deleted here; the device, destroyed later as a member, takes the window
    // with it.
    ~FrameLoopTest() override { delete window; }

    // The window handle has to be filled in, because the loop ignores messages for windows it does
    // not know.
    Message message(MessageKind kind) const {
        Message m;
        m.kind = kind;
        m.window = window->getHwnd();
        return m;
    }

    // Updates seen so far, counting only active frames.
    int activeUpdates() const {
        int n = 0;
        for (const auto& c : calls) n += (c.who == "update" && c.active);
        return n;
    }

    // Ends the run after `frames` active updates unless a test says otherwise.
    void onFrame() {
        // Zero turns this off, for tests that end the run another way. The count covers the whole
        // list, including earlier runs of the same test.
        if (stopAfter > 0 && activeUpdates() >= stopAfter) app->quit();
    }

    // Declared before the callbacks, which keep its address, and so destroyed after them.
    std::vector<CallbackCall> calls;
    RecordingCallback update{"update", &calls};
    RecordingCallback postRender{"postRender", &calls};
    RecordingCallback close{"close", &calls};
    std::unique_ptr<QF_Application> app;
    std::unique_ptr<QF_DisplayDevice> device;
    QF_Window* window = nullptr;
    int stopAfter = 3;
};

TEST_F(FrameLoopTest, ElapsedTimeComesFromTheCounterAndCallbacksRunInOrder) {
    app->setUpdateCallback(&update);
    app->setPostRenderCallback(&postRender);
    app->run();

    // Quitting in the third update does not cut that frame short: its post-render call and present
    // still follow, giving nine entries. Updates therefore sit at 0, 3 and 6.
    const std::vector<std::string> expected = {"update", "postRender", "present",
                                               "update", "postRender", "present",
                                               "update", "postRender", "present"};
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].who, expected[i]) << i;
    // The first frame follows the loop's start at once; each later one a step.
    EXPECT_FLOAT_EQ(calls[0].elapsedMs, 0.0f);
    // 16000 ticks at 1 MHz are 16 ms.
    EXPECT_FLOAT_EQ(calls[3].elapsedMs, 16.0f);
    EXPECT_FLOAT_EQ(calls[6].elapsedMs, 16.0f);
    EXPECT_FLOAT_EQ(calls[1].elapsedMs, 0.0f);  // post-render always gets 0
    EXPECT_TRUE(calls[0].active);
}

TEST_F(FrameLoopTest, FramesStillPresentWithoutAnUpdateCallback) {
    // With no update callback nothing calls quit(), so this message is what ends the run, after
    // four presents.
    platform.postAtFrame(4, message(MessageKind::Close));
    app->run();
    EXPECT_EQ(platform.presentCount(), 4);
}

TEST_F(FrameLoopTest, FocusLossReportsOnceAndTheInactiveGapIsNotElapsed) {
    app->setUpdateCallback(&update);
    // Counts active updates only. The focus-loss call comes on top: two active, one inactive, two
    // active, five in all.
    stopAfter = 4;
    platform.postAtFrame(2, message(MessageKind::Deactivate));
    // While inactive nothing presents; five seconds pass before focus returns.
    platform.setIdleHook([this] {
        // Moves the clock by five seconds of ticks before focus returns, so an implementation that
        // measured across the gap would report about 5000 ms in the next update.
        platform.setCounter(platform.counter() + 5 * qf::platform::HeadlessPlatform::kFrequency);
        platform.post(message(MessageKind::Activate));
        platform.setIdleHook(nullptr);
    });
    app->run();

    std::vector<CallbackCall> updates;
    for (const auto& c : calls)
        if (c.who == "update") updates.push_back(c);
    ASSERT_EQ(updates.size(), 5u);
    EXPECT_TRUE(updates[1].active);
    EXPECT_FALSE(updates[2].active);  // the focus-loss call
    EXPECT_FLOAT_EQ(updates[2].elapsedMs, 0.0f);
    EXPECT_TRUE(updates[3].active);
    EXPECT_LT(updates[3].elapsedMs, 17.0f);  // not the five seconds
    // Focus loss presents once: two frames, the loss, then two more.
    EXPECT_EQ(platform.presentCount(), 5);
}

TEST_F(FrameLoopTest, CloseCallsTheCloseCallbackThenEndsTheLoop) {
    app->setUpdateCallback(&update);
    app->setCloseCallback(&close);
    // Keeps the update callback from quitting, so that only the close message can end the loop.
    stopAfter = 0;
    platform.postAtFrame(2, message(MessageKind::Close));
    app->run();

    ASSERT_FALSE(calls.empty());
    // Being last in the list also shows that no update or present follows the close callback.
    EXPECT_EQ(calls.back().who, "close");
    EXPECT_FLOAT_EQ(calls.back().elapsedMs, 0.0f);
    EXPECT_TRUE(calls.back().active);
    EXPECT_EQ(activeUpdates(), 2);
}

TEST_F(FrameLoopTest, QuitFromACallbackEndsRunWhichCanBeCalledAgain) {
    app->setUpdateCallback(&update);
    stopAfter = 2;
    app->run();
    EXPECT_EQ(activeUpdates(), 2);
    EXPECT_EQ(platform.presentCount(), 2);

    // Neither the list nor the present count is reset between runs, so five in total means three
    // more frames after the first two.
    stopAfter = 5;
    app->run();
    EXPECT_EQ(activeUpdates(), 5);
    EXPECT_EQ(platform.presentCount(), 5);
}

TEST_F(FrameLoopTest, ReplacedCallbacksAreNotDeleted) {
    bool firstDeleted = false;
    // Sets the flag when destroyed, which lets the test see whether the application deletes a
    // callback it was only lent. The test keeps ownership and deletes it at the end.
    auto* first = new RecordingCallback("first", &calls, &firstDeleted);
    app->setUpdateCallback(first);
    app->setUpdateCallback(&update);
    app->run();
    EXPECT_FALSE(firstDeleted);
    for (const auto& c : calls) EXPECT_NE(c.who, "first");
    app->setUpdateCallback(nullptr);
    EXPECT_FALSE(firstDeleted);
    delete first;
    EXPECT_TRUE(firstDeleted);
}

TEST_F(FrameLoopTest, InputWithoutAnyScreenOnlyGetsDefaultProcessing) {
    app->setUpdateCallback(&update);
    for (MessageKind kind :
         {MessageKind::KeyDown, MessageKind::KeyUp, MessageKind::Char, MessageKind::MouseMove,
          MessageKind::LButtonDown, MessageKind::LButtonUp, MessageKind::RButtonDown,
          MessageKind::RButtonUp, MessageKind::Paint}) {
        platform.post(message(kind));
    }
    // No screen is set to take these messages. Three active updates show that none of them stopped
    // the loop or took away its focus.
    app->run();
    EXPECT_EQ(activeUpdates(), 3);
}

TEST_F(FrameLoopTest, MessagesForUnknownWindowsAreIgnored) {
    // Set so that a stray close that got through would leave a trace in the list; the run itself
    // ends by the update count.
    app->setCloseCallback(&close);
    Message stray = message(MessageKind::Close);
    stray.window = 999;
    platform.post(stray);
    app->setUpdateCallback(&update);
    app->run();
    for (const auto& c : calls) EXPECT_NE(c.who, "close");
}

}  // namespace

namespace {

// What the still-time query answers.
double g_still = 0.0;
double stillTime() { return g_still; }

// A screen of two layers gives the window a mixing surface, whose frames
// are compared; the loop asks stillTime.
class StillLoopTest : public FrameLoopTest {
protected:
    StillLoopTest() {
        screen.addLayer(1, 0);
        screen.addLayer(2, 0);
        window->setScreen(&screen);
    }
    ~StillLoopTest() override { window->setScreen(nullptr); }

    // The frame shows a new colour: it repeats nothing.
    void showNewColour() {
        QF_ddSurface* mixing = implOf<_QF_WindowI>(window)->getMixingSurface();
        const RECT all{0, 0, 640, 480};
        mixing->fillRect(&all, ++colour);
    }
    // Runs the loop; the waits it asked for.
    std::vector<int> waitsOfARun() {
        platform.clearTimedWaits();
        calls.clear();
        app->setUpdateCallback(&update);
        implOf<_QF_ApplicationI>(app.get())->setStillTimeQuery(&stillTime);
        app->run();
        return platform.timedWaits();
    }

    QF_Screen screen{window->getImplementation()};
    std::uint32_t colour = 0;
};

TEST_F(StillLoopTest, ARepeatedFrameWaitsForInputAsLongAsNothingIsDue) {
    struct Case {
        const char* name;
        double still;
        bool draws;  // each frame fills the window with a new colour
        std::vector<int> waits;
    } cases[] = {
        // Four frames; the third and the fourth repeat the one before.
        {"a standing picture waits what the query says", 250.0, false, {250, 250}},
        {"for at most a second", 1e300, false, {1000, 1000}},
        {"something moves now", 0.0, false, {}},
        {"less than a millisecond is no wait", 0.4, false, {}},
        {"a changing picture never waits", 250.0, true, {}},
    };
    stopAfter = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_still = c.still;
        // Each run's first frame shows a new colour: it is never a repeat.
        int frame = 0;
        update.onInvoke = [&] {
            if (c.draws || frame++ == 0) showNewColour();
            onFrame();
        };
        EXPECT_EQ(waitsOfARun(), c.waits);
    }
}

TEST_F(StillLoopTest, AForeseenChangeAfterAWaitWaitsAtOnceUntilTheNext) {
    struct Case {
        const char* name;
        std::vector<int> drawn;  // frames (from 1) that show a new colour
        int inputBefore;         // a mouse move comes before this frame (0: none)
        int secondBefore;        // a second passes before this frame (0: never)
        std::vector<int> waits;
    } cases[] = {
        // Frame 3 is the first to repeat and waits; 4 and 5 are the changes
        // waited for.
        {"each foreseen change waits", {1, 4, 5}, 0, 0, {100, 100, 100}},
        {"after input a change waits only once it repeats", {1, 4, 5}, 4, 0, {100}},
        {"a second after the last repeat a change does not wait", {1, 4, 5}, 0, 5, {100, 100}},
        {"a picture that changes in every frame never waits", {1, 2, 3, 4, 5}, 0, 0, {}},
    };
    g_still = 100.0;
    stopAfter = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inputBefore > 0) {
            Message move = message(MessageKind::MouseMove);
            move.x = move.y = 5;
            platform.postAtFrame(platform.presentCount() + c.inputBefore - 1, move);
        }
        int frame = 0;
        update.onInvoke = [&] {
            ++frame;
            if (frame == c.secondBefore) {
                platform.setCounter(platform.counter() +
                                    qf::platform::HeadlessPlatform::kFrequency);
            }
            if (std::find(c.drawn.begin(), c.drawn.end(), frame) != c.drawn.end()) showNewColour();
            onFrame();
        };
        EXPECT_EQ(waitsOfARun(), c.waits);
    }
}

}  // namespace
