// The backends' translators: letterboxing, key codes and typed text.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "framework/platform/letterbox.h"
#include "framework/platform/sdl/sdl_events.h"
#include "framework/platform/sdl/sdl_platform.h"

namespace qf::platform {
namespace {

// Feeds tables of inputs with worked-out results through the translation functions, without
// opening a window. The picture is 640 by 480 throughout: the first tests fit it into windows of
// many sizes, and a later one takes the fitted rectangle and maps window positions back through
// it. The remaining tests turn SDL key codes, whole key events and UTF-8 text into the codes and
// messages the framework uses. The cases share no state, so a row can be added or removed alone.
struct LetterboxCase {
    int windowWidth, windowHeight;
    Viewport expected;
};

// The scale is the smaller of the two side ratios, and the space left over is halved. For
// 1920x1080 the ratios are 3 and 2.25, so the picture is 1440x1080 and x is (1920 - 1440) / 2 =
// 240. An empty window must give an empty viewport.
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

// A whole multiple wins when it keeps at least nine tenths of the size the smooth fit would have.
// For 700x520 the fit is 1.083 times and 1 / 1.083 is 0.92, so the picture stays at 640x480; for
// 1920x1080 it is 2 / 2.25 = 0.89, so the smooth size stands.
TEST(PictureViewport, SharpWholeMultiplesWhereTheyFillNearlyAsMuch) {
    const struct {
        int windowWidth, windowHeight;
        Viewport expected;
        bool whole;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}, true},
        {700, 520, {30, 20, 640, 480}, true},       // a whole picture loses a tenth at most
        {1024, 768, {0, 0, 1024, 768}, false},      // 1.6 times: smooth
        {1280, 720, {160, 0, 960, 720}, false},     // 1.5 times: smooth
        {1300, 980, {10, 10, 1280, 960}, true},     // twice, with thin bars
        {1920, 1080, {240, 0, 1440, 1080}, false},  // twice would lose more than a tenth
        {2560, 1440, {320, 0, 1920, 1440}, true},   // three times exactly
        {320, 240, {0, 0, 320, 240}, false},        // smaller than the picture
        {0, 0, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        const Viewport v = pictureViewport(c.windowWidth, c.windowHeight, 640, 480);
        const std::string size =
            std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight);
        EXPECT_EQ(v.x, c.expected.x) << size;
        EXPECT_EQ(v.y, c.expected.y) << size;
        EXPECT_EQ(v.width, c.expected.width) << size;
        EXPECT_EQ(v.height, c.expected.height) << size;
        // An exact multiple can also come out of the plain fit, so this is asked of the resulting
        // viewport. A picture shrunk below its own size, or an empty one, does not count as whole.
        EXPECT_EQ(wholeMultiple(v, 640, 480), c.whole) << size;
    }
}

// Positions are rounded down, not towards zero. Window x 0 gives (0 - 240) * 640 / 1440 = -106.7,
// expected as -107; cutting off the fraction would turn x 239 into picture column 0, and a point
// in the bar would seem to lie inside.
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

// Zero stands for no virtual key or no control character. Letters map to their capitals, since
// SDL's codes for them are the small letters.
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

TEST(SdlKeys, FullScreenKeysBecomeOneMessageAndNoKeyPress) {
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        Uint32 type;
        Uint8 repeat;
        std::vector<MessageKind> expected;
    } cases[] = {
        {SDLK_F11, KMOD_NONE, SDL_KEYDOWN, 0, {MessageKind::ToggleFullScreen}},
        {SDLK_F11, KMOD_NUM, SDL_KEYDOWN, 0, {MessageKind::ToggleFullScreen}},
        {SDLK_F11, KMOD_NONE, SDL_KEYDOWN, 1, {}},  // held down: once
        {SDLK_F11, KMOD_NONE, SDL_KEYUP, 0, {}},
        {SDLK_F11, KMOD_LCTRL, SDL_KEYDOWN, 0, {MessageKind::KeyDown}},
        {SDLK_RETURN, KMOD_LALT, SDL_KEYDOWN, 0, {MessageKind::ToggleFullScreen}},
        {SDLK_KP_ENTER, KMOD_RALT, SDL_KEYDOWN, 0, {MessageKind::ToggleFullScreen}},
        {SDLK_RETURN, KMOD_LALT, SDL_KEYUP, 0, {}},
        {SDLK_RETURN, KMOD_NONE, SDL_KEYDOWN, 0, {MessageKind::KeyDown, MessageKind::Char}},
        {SDLK_RETURN,
         KMOD_LALT | KMOD_LCTRL,
         SDL_KEYDOWN,
         0,
         {MessageKind::KeyDown, MessageKind::Char}},
        {SDLK_RETURN, KMOD_NONE, SDL_KEYUP, 0, {MessageKind::KeyUp}},
    };
    for (const auto& c : cases) {
        // Zeroing the event leaves its window id at 0, and the window table passed below is empty,
        // so the expected messages must not depend on a known window.
        SDL_Event e{};
        e.type = c.type;
        e.key.keysym.sym = c.key;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        std::deque<Message> out;
        translateEvent(e, SdlWindows{}, out);
        std::vector<MessageKind> kinds;
        for (const Message& m : out) kinds.push_back(m.kind);
        // Vectors compare in order, so a plain Return must give KeyDown before Char.
        EXPECT_EQ(kinds, c.expected) << c.key << " with modifiers " << c.mod;
    }
}

// Bytes that form no valid character give one '?' each, which is why the three-byte surrogate
// gives three. A valid sequence joins its payload bits: C3 BC is 3 * 64 + 0x3C = 0xFC.
TEST(SdlText, TypedTextBecomesItsCharacters) {
    using Codes = std::vector<std::uint32_t>;
    struct {
        const char* utf8;
        Codes expected;
    } cases[] = {
        {"abc", {'a', 'b', 'c'}},
        {"J\xC3\xBC", {'J', 0xFC}},             // u-umlaut
        {"\xC5\x81\xD0\x98", {0x141, 0x418}},   // Polish L-stroke, Cyrillic I
        {"\xE2\x82\xAC", {0x20AC}},             // the euro sign
        {"\xF0\x9F\x8D\x8E!", {0x1F34E, '!'}},  // an emoji: the font shows '?'
        {"\xC3", {'?'}},                        // cut short
        {"\x80x", {'?', 'x'}},                  // stray continuation byte
        {"\xED\xA0\x80", {'?', '?', '?'}},      // a surrogate is no character
        {"\t", {}},                             // control characters come as keys
        {"\xC2\x85", {}},                       // and so do the C1 controls
    };
    for (const auto& c : cases) EXPECT_EQ(charactersFromUtf8(c.utf8), c.expected) << c.utf8;
    // A null pointer counts as no text.
    EXPECT_EQ(charactersFromUtf8(nullptr), Codes{});
}

}  // namespace
}  // namespace qf::platform
