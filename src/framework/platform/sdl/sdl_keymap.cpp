/*
 * Maps SDL key codes and typed text to the values the messages carry. A key press is first tested
 * as a full-screen key, then looked up as a virtual key, and a few keys also get a control
 * character; printable text takes a separate path through the UTF-8 decoder. Nothing here keeps
 * state, and both lookups return 0 for a key they do not know.
 */
#include <SDL.h>

#include "framework/platform/sdl/sdl_platform.h"

#include <cstring>

#include "framework/platform/utf8.h"

namespace qf::platform {

std::uint32_t virtualKeyFor(std::int32_t key) {
    // SDL's letter codes are the lower-case characters, virtual keys the upper-case ones. Both run
    // in order, so SDLK_c, two past SDLK_a, gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<std::uint32_t>(key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_DELETE:
            return VK_DELETE;
        default:
            return 0;
    }
}

bool isFullScreenKey(std::int32_t key, std::uint16_t modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool others = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    // F11 counts only without Shift, Ctrl, Alt or the GUI key, while Enter needs Alt and allows
    // Shift. Lock keys are not tested, so Caps Lock or Num Lock changes neither.
    if (key == SDLK_F11) return !alt && !others && (modifiers & KMOD_SHIFT) == 0;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt && !others;
}

std::uint32_t controlCharFor(std::int32_t key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        default:
            return 0;
    }
}

std::vector<std::uint32_t> charactersFromUtf8(const char* utf8) {
    std::vector<std::uint32_t> out;
    if (!utf8) return out;
    const std::size_t length = std::strlen(utf8);
    for (std::size_t at = 0; at < length;) {
        std::uint32_t code = 0;
        // n is the number of bytes read: a two-byte sequence such as C3 A9 gives the single code
        // 0xE9 with n at 2, so the test below leaves it alone.
        const std::size_t n = qf::utf8::next(utf8, length, at, code);
        // A byte outside any sequence is no Latin-1 here: SDL sends UTF-8.
        if (n == 1 && code >= 0x80) code = '?';
        at += n;
        if (qf::utf8::isPrintable(code)) out.push_back(code);
    }
    return out;
}

}  // namespace qf::platform
