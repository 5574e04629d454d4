// The SDL2 backend: a real window, input, presenting and audio output.
// This header names no SDL type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/platform.h"

namespace qf::platform {

// Null when SDL's video cannot start, or starts only a driver that shows
// nothing though none was asked for (no display); `error` says why.
std::unique_ptr<Platform> createSdlPlatform(std::string* error);
// True when SDL picked `driver` by itself (`asked`, SDL_VIDEODRIVER, unset or
// empty) and it shows nothing: its off-screen or dummy driver.
bool isInvisibleFallback(const char* driver, const char* asked);
// Why no display opened, from DISPLAY and WAYLAND_DISPLAY (null when unset).
std::string noDisplayReason(const char* display, const char* wayland);

// SDL key codes to the framework's virtual key codes; 0 for keys it ignores.
std::uint32_t virtualKeyFor(std::int32_t sdlKeycode);
// The character a key press types by itself (Backspace 8, Tab 9, Enter 13,
// Escape 27), as the typed-text events do not report these; 0 for others.
std::uint32_t controlCharFor(std::int32_t sdlKeycode);
// True for the desktop's keys that switch full screen: F11 alone, and
// Alt+Enter. `modifiers` is SDL's key modifier state.
bool isFullScreenKey(std::int32_t sdlKeycode, std::uint16_t modifiers);
// Typed UTF-8 text to its characters (Unicode code points); a broken
// sequence becomes '?' so that what was typed never vanishes. Control
// characters come as keys and are left out.
std::vector<std::uint32_t> charactersFromUtf8(const char* utf8);

}  // namespace qf::platform
