// SDL's audio device thread, on the dummy driver: it sleeps while nothing
// plays instead of pulling silence 43 times a second.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/platform/sdl/sdl_audio.h"

namespace {

using namespace std::chrono_literals;

// Pulls counted; waits up to two seconds for at least `n`.
bool pulledAtLeast(const std::atomic<int>& pulls, int n) {
    for (int i = 0; i < 200 && pulls.load() < n; ++i) std::this_thread::sleep_for(10ms);
    return pulls.load() >= n;
}

TEST(SdlAudioTest, TheDeviceThreadSleepsWhileNothingPlays) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::atomic<int> pulls{0};
    qf::platform::SdlAudio audio;
    ASSERT_TRUE(audio.open(44100, [&](std::int16_t*, int) { ++pulls; }));
    // A pull lasts 23 ms: in 300 ms a running device pulls about 13 times.
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(pulls.load(), 1) << "nothing plays yet";

    audio.setPlaying(true);
    EXPECT_TRUE(pulledAtLeast(pulls, 4)) << "a sound starts: the device pulls";

    audio.setPlaying(false);
    std::this_thread::sleep_for(50ms);  // the pull under way ends
    const int rested = pulls.load();
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(pulls.load() - rested, 1) << "all sounds ended";

    audio.setPlaying(true);
    EXPECT_TRUE(pulledAtLeast(pulls, rested + 3)) << "and it wakes again";
    audio.setPlaying(false);
    // Closing a resting device does not wait for a pull that never comes.
    audio.close();
}

}  // namespace
