// SDL events to the framework's messages.
#pragma once

#include <SDL.h>

#include <deque>

#include "framework/platform/platform.h"
#include "framework/platform/sdl/sdl_window.h"

namespace qf::platform {

class SdlGamepads;

// Appends the messages `event` makes to `out`; mouse positions are mapped
// into the picture of the window they belong to.
void translateEvent(const SDL_Event& event, const SdlWindows& windows, std::deque<Message>& out);

// The same, controller events first: those belong to no window, so the
// game's own (the first) takes them.
void translateEventOrPad(const SDL_Event& event, SdlGamepads& pads, const SdlWindows& windows,
                         std::deque<Message>& out);

}  // namespace qf::platform
