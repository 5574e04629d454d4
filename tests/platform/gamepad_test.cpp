// The SDL backend's controller translation: buttons and the left stick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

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

namespace qf::platform {
namespace {

// A virtual controller plugged in, pressed and pulled out while the
// translator runs: it is taken and let go without a restart.
TEST(Gamepad, AControllerPluggedInAndOutIsTakenAndLetGo) {
    // Only the virtual controller: no device scanning threads.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SdlGamepads pads;
    if (!pads.start()) GTEST_SKIP() << "no game-controller subsystem: " << SDL_GetError();
    struct Seen {
        MessageKind kind;
        std::uint32_t button;
    };
    std::vector<Seen> seen;
    const SdlGamepads::Push push = [&](MessageKind kind, std::uint32_t button, std::int32_t) {
        seen.push_back({kind, button});
    };
    const auto drain = [&] {
        SDL_Event e;
        for (int i = 0; i < 50; ++i) {
            SDL_PumpEvents();
            while (SDL_PollEvent(&e)) pads.translate(e, push);
            SDL_Delay(1);
        }
    };
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    drain();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().kind, MessageKind::PadAdded);

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr) << "the translator opened it";
    seen.clear();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    drain();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    drain();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, MessageKind::PadDown);
    EXPECT_EQ(seen[0].button, PAD_A);
    EXPECT_EQ(seen[1].kind, MessageKind::PadDown);
    EXPECT_EQ(seen[1].button, PAD_RIGHT);

    seen.clear();
    SDL_JoystickDetachVirtual(index);
    drain();
    // Everything held is let go (SDL may report some of it itself), then
    // the controller goes.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().kind, MessageKind::PadRemoved);
    for (std::uint32_t held : {PAD_A, PAD_RIGHT}) {
        int ups = 0;
        for (const Seen& s : seen) ups += s.kind == MessageKind::PadUp && s.button == held;
        EXPECT_EQ(ups, 1) << "button " << held;
    }
}

}  // namespace
}  // namespace qf::platform
