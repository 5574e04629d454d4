/*
 * Maps SDL key codes and typed text to the codes used in the framework's messages. A key press can
 * be looked up three ways: for its virtual key, for the character it types by itself, and as the
 * full-screen switch. Typed text takes a separate path, from UTF-8 bytes to single-byte
 * characters. The functions keep no state and can be called in any order.
 */
#include <SDL.h>

#include "framework/platform/sdl/sdl_platform.h"

namespace qf::platform {

std::uint32_t virtualKeyFor(std::int32_t key) {
    // SDL names letter keys by their lower-case character and virtual keys use the capital, so
    // SDLK_c, two after SDLK_a, gives 'C'. Shift plays no part here.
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
        // Left and right modifiers share one code, so a receiver cannot tell them apart.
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

// Caps Lock and Num Lock are not looked at, so they do not block the switch. Shift blocks F11 but
// not Alt+Enter.
bool isFullScreenKey(std::int32_t key, std::uint16_t modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool others = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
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

std::string latin1FromUtf8(const char* utf8) {
    std::string out;
    if (!utf8) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        std::uint32_t code = 0;
        int extra = 0;
        if (*p < 0x80) {
            code = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            // The lead byte keeps its low bits and each following byte adds six more: C3 A9 gives
            // 3, then 3 * 64 + 41 = 233, which is Latin-1 e acute.
            code = *p & 0x1Fu;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            code = *p & 0x0Fu;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            code = *p & 0x07u;
            extra = 3;
        } else {
            ++p;  // a stray continuation byte
            out.push_back('?');
            continue;
        }
        ++p;
        bool complete = true;
        for (int i = 0; i < extra; ++i, ++p) {
            // The closing zero is no continuation byte either, so text cut off in mid-character
            // stops here and is not read past its end. The byte that broke the sequence is not
            // consumed; the outer loop decodes it afresh.
            if ((*p & 0xC0) != 0x80) {
                complete = false;
                break;
            }
            code = code << 6 | (*p & 0x3Fu);
        }
        // The euro sign, code 8364, ends up as '?'. Codes below 32 and from 127 to 159 match
        // neither branch and add nothing.
        if (!complete || code > 255)
            out.push_back('?');
        else if (code >= 32 && code != 127 && (code < 128 || code >= 160))
            out.push_back(static_cast<char>(code));
    }
    return out;
}

}  // namespace qf::platform
