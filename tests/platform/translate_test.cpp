// The backends' translators: letterboxing, key codes and typed text.
#include <gtest/gtest.h>

#include <SDL.h>

#include "framework/platform/letterbox.h"
#include "framework/platform/sdl/sdl_platform.h"

namespace qf::platform {
namespace {

struct LetterboxCase {
    int windowWidth, windowHeight;
    Viewport expected;
};

TEST(Letterbox, KeepsTheShapeAndCentres) {
    const LetterboxCase cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {1024, 1280, {0, 256, 1024, 768}},   // bars above and below
        {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Viewport v = letterbox(c.windowWidth, c.windowHeight, 640, 480);
        EXPECT_EQ(v.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.width, c.expected.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.height, c.expected.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(Letterbox, WindowPositionsMapBackIntoThePicture) {
    const Viewport v = letterbox(1920, 1080, 640, 480);
    struct {
        int wx, wy, px, py;
    } cases[] = {
        {240, 0, 0, 0},
        {1679, 1079, 639, 479},
        {960, 540, 320, 240},
        {0, 540, -107, 240},  // in the left bar: outside, keeping direction
    };
    for (const auto& c : cases) {
        int px = 0;
        int py = 0;
        windowToPicture(v, 640, 480, c.wx, c.wy, &px, &py);
        EXPECT_EQ(px, c.px) << c.wx;
        EXPECT_EQ(py, c.py) << c.wy;
    }
}

TEST(SdlKeys, MapToVirtualKeysAndControlCharacters) {
    struct {
        SDL_Keycode key;
        std::uint32_t vk;
        std::uint32_t ch;
    } cases[] = {
        {SDLK_RETURN, VK_RETURN, 13},
        {SDLK_BACKSPACE, VK_BACK, 8},
        {SDLK_ESCAPE, VK_ESCAPE, 27},
        {SDLK_LEFT, VK_LEFT, 0},
        {SDLK_UP, 38, 0},
        {SDLK_RIGHT, 39, 0},
        {SDLK_DOWN, 40, 0},
        {SDLK_a, 'A', 0},
        {SDLK_z, 'Z', 0},
        {SDLK_5, '5', 0},
        {SDLK_F1, VK_F1, 0},
        {SDLK_CAPSLOCK, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyFor(c.key), c.vk) << c.key;
        EXPECT_EQ(controlCharFor(c.key), c.ch) << c.key;
    }
}

TEST(SdlText, TypedTextBecomesSingleByteCharacters) {
    struct {
        const char* utf8;
        std::string expected;
    } cases[] = {
        {"abc", "abc"},
        {"J\xC3\xBCrgen", "J\xFCrgen"},  // u-umlaut fits in one byte
        {"\xE2\x82\xAC", "?"},           // the euro sign does not: shown as '?'
        {"\xF0\x9F\x8D\x8E!", "?!"},     // nor an emoji
        {"\xD0\x98\xD1\x8F", "??"},      // nor Cyrillic
        {"\xC3", "?"},                   // cut short
        {"\x80x", "?x"},                 // stray continuation byte
        {"\t", ""},                      // control characters come as keys
        {"\xC2\x85", ""},                // and so do the C1 controls
    };
    for (const auto& c : cases) EXPECT_EQ(latin1FromUtf8(c.utf8), c.expected) << c.utf8;
    EXPECT_EQ(latin1FromUtf8(nullptr), "");
}

}  // namespace
}  // namespace qf::platform
