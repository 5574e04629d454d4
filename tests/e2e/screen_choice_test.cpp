// --windowed and --fullscreen choose the window for one run; the choice the
// options stored stays as it was.
#include <gtest/gtest.h>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/app/game_main.h"
#include "game/persistence/options.h"

namespace {

using ScreenChoiceTest = GameRunTest;
using velmora::ScreenChoice;

// Each case stores a full-screen byte, runs the whole game until a posted close, then checks the
// window's last seen mode and the byte read back.
TEST_F(ScreenChoiceTest, ThisRunOnlyAndTheStoredChoiceStays) {
    struct Case {
        int stored;  // the options' full-screen byte
        ScreenChoice choice;
        bool fullScreen;
    };
    // Both forced choices meet both stored bytes, so each must override an opposite setting at
    // least once.
    const Case cases[] = {
        {1, ScreenChoice::Stored, true},     {0, ScreenChoice::Stored, false},
        {1, ScreenChoice::Windowed, false},  {0, ScreenChoice::Windowed, false},
        {0, ScreenChoice::FullScreen, true}, {1, ScreenChoice::FullScreen, true},
    };
    for (const Case& c : cases) {
        // The tens digit is the stored byte, the units digit the choice's enumerator.
        SCOPED_TRACE(c.stored * 10 + static_cast<int>(c.choice));
        velmora::OptionsRecord options;
        options.fullScreen = static_cast<std::uint8_t>(c.stored);
        ASSERT_TRUE(velmora::writeOptions(options, testStore()));
        int shown = 0;
        // Starts as the wrong answer, so a run whose window is never found fails below.
        bool fullScreen = !c.fullScreen;
        platform.setPresentHook([&](const qf::platform::PresentedFrame& frame) {
            ++shown;
            if (const auto* window = platform.window(frame.window)) fullScreen = window->fullScreen;
        });
        // Counted from the frames already presented, since one platform serves every case.
        platform.postAtFrame(platform.presentCount() + 2, message(MessageKind::Close));
        EXPECT_EQ(runGame(c.choice), 0);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(fullScreen, c.fullScreen);
        velmora::OptionsRecord after;
        ASSERT_TRUE(velmora::readOptions(after, testStore()));
        // With 0 stored and FullScreen chosen, this must still read 0.
        EXPECT_EQ(after.fullScreen, c.stored);
    }
}

}  // namespace
