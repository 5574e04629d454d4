// The music follows the player through the whole program: the menu track
// comes back when the menu opens over a running game, and a game track
// when play resumes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/sound/game_sound.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"

namespace {

constexpr int kNewGameX = 320, kNewGameY = 201;
constexpr int kPlayX = 235, kPlayY = 341;  // the mode choice's Play
constexpr int kResumeX = 320, kResumeY = 161;
constexpr int kPanelMenuX = 85, kPanelMenuY = 460;

bool isGameTrack(velmora::MusicTrack t) {
    return t == velmora::kGameTrack1 || t == velmora::kGameTrack2;
}

using MenuMusicTest = GameRunTest;

TEST_F(MenuMusicTest, TheMenuOverARunningGameBringsBackItsTrackAndResumingTheGameTracks) {
    ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    velmora::OptionsRecord options;
    options.showHelp = 0;
    ASSERT_TRUE(velmora::writeOptions(options, testStore()));

    // Each step waits, in real time, for the track the streaming thread
    // starts, then presses the next button.
    struct Step {
        bool (*heard)(velmora::MusicTrack);
        int x, y;
    };
    const std::vector<Step> steps = {
        {[](velmora::MusicTrack t) { return t == velmora::kMenuTrack; }, kNewGameX, kNewGameY},
        {[](velmora::MusicTrack t) { return t == velmora::kMenuTrack; }, kPlayX, kPlayY},
        {isGameTrack, kPanelMenuX, kPanelMenuY},
        {[](velmora::MusicTrack t) { return t == velmora::kMenuTrack; }, kResumeX, kResumeY},
        {isGameTrack, -1, -1},
    };
    std::size_t done = 0;
    int frames = 0;
    bool gaveUp = false;
    velmora::MusicTrack lastHeard = velmora::kNoTrack;
    platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
        if (done == steps.size() || gaveUp) return;
        if (++frames > 5000) {
            closeNow();
            gaveUp = true;
            return;
        }
        lastHeard = context().sound->lastMusicTrack();
        if (!steps[done].heard(lastHeard)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return;
        }
        if (steps[done].x < 0)
            closeNow();
        else
            clickNow(steps[done].x, steps[done].y);
        ++done;
    });
    EXPECT_EQ(runGame(), 0);
    EXPECT_EQ(done, steps.size()) << "stuck at step " << done << ", last track " << lastHeard;
}

}  // namespace
