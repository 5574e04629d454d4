// The finished picture's pixels as the canvas takes them: RGBA bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/platform.h"

namespace qf::platform::web {

// Converts the block `rect` of `frame` (32 bits a pixel, any channel masks)
// into `out`, row by row with no gaps; opaque.
void toRgba(const FrameView& frame, const FrameRect& rect, std::vector<std::uint8_t>& out);

}  // namespace qf::platform::web
