// The SDL backend's pacing, on SDL's dummy video driver: a present returns at
// once, the sleep to the display's beat comes before the next frame's input
// is read, and a wait for input that lasts past the beat is that sleep.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/sdl/sdl_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

TEST(SdlPacingTest, TheBeatIsSleptBeforeInputUnlessAWaitOutlastedIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<qf::platform::Platform> platform = qf::platform::createSdlPlatform(&error);
    ASSERT_NE(platform, nullptr) << error;
    const qf::platform::WindowId window = platform->createWindow("Pacing", 64, 48);
    std::vector<std::uint32_t> pixels(64 * 48, 0x336699);
    qf::platform::FrameView frame;
    frame.pixels = pixels.data();
    frame.width = 64;
    frame.height = 48;
    frame.pitch = 64 * 4;
    frame.format = qf::platform::PixelFormat::xrgb8888();
    qf::platform::Message message;
    // The dummy display reports no rate: 60 frames a second, 16.6 ms a beat.
    for (int i = 0; i < 3; ++i) {  // the beat settles
        platform->present(window, frame);
        while (platform->pollMessage(&message)) {
        }
    }

    platform->present(window, frame);
    Clock::time_point start = Clock::now();
    while (platform->pollMessage(&message)) {
    }
    EXPECT_GE(msSince(start), 10.0) << "the next frame's input waits for the beat";

    platform->present(window, frame);
    start = Clock::now();
    platform->waitMessageFor(40);
    const double waited = msSince(start);
    EXPECT_GE(waited, 30.0);
    start = Clock::now();
    while (platform->pollMessage(&message)) {
    }
    EXPECT_LT(msSince(start), waited - 20.0) << "a wait past the beat was the beat's sleep";
    platform->destroyWindow(window);
}

}  // namespace
