// The browser backend: the game's window is the page's canvas, input and
// audio come through SDL's own browser support, and the frame loop yields
// to the browser at each present (the next animation frame) and while the
// picture stands still (until input comes). This header names no SDL or
// emscripten type.
#pragma once

#include <memory>

#include "framework/platform/platform.h"

namespace qf::platform {

std::unique_ptr<Platform> createWebPlatform();

}  // namespace qf::platform
