// The SDL backend's controller translation: buttons and the left stick.
#include <gtest/gtest.h>

#include <SDL.h>

#include "framework/platform/sdl/sdl_gamepad.h"

namespace qf::platform {
namespace {

constexpr std::uint32_t bit(std::uint32_t b) { return 1u << b; }

TEST(Gamepad, ButtonsOfTheStandardLayout) {
    const std::pair<int, int> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, PAD_A},
        {SDL_CONTROLLER_BUTTON_B, PAD_B},
        {SDL_CONTROLLER_BUTTON_X, PAD_X},
        {SDL_CONTROLLER_BUTTON_START, PAD_START},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1},
        {SDL_CONTROLLER_BUTTON_INVALID, -1},
        {999, -1},
    };
    for (const auto& [sdl, pad] : cases) EXPECT_EQ(padButtonFor(sdl), pad) << sdl;
}

TEST(Gamepad, TheStickTakesPastHalfAndLetsGoBelowAQuarter) {
    struct {
        std::uint32_t held;
        int x, y;
        std::uint32_t expected;
    } cases[] = {
        {0, 0, 0, 0},
        {0, 16000, 0, 0},  // short of half: nothing yet
        {0, 17000, 0, bit(PAD_RIGHT)},
        {bit(PAD_RIGHT), 9000, 0, bit(PAD_RIGHT)},  // held while above a quarter
        {bit(PAD_RIGHT), 8000, 0, 0},
        {0, -32768, 0, bit(PAD_LEFT)},
        {0, 0, 32767, bit(PAD_DOWN)},
        {0, 20000, -20000, bit(PAD_RIGHT) | bit(PAD_UP)},
        {bit(PAD_UP), 0, 12000, 0},  // flicked through the middle
    };
    for (const auto& c : cases)
        EXPECT_EQ(stickDirections(c.held, c.x, c.y), c.expected) << c.x << "," << c.y;
}

}  // namespace
}  // namespace qf::platform
