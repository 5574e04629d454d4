// Moving a square of pixels toward a colour (the particles' drawing).
#pragma once

#include <cstdint>

#include "framework/core/blit_ops.h"
#include "framework/core/dd_types.h"
#include "framework/core/pixel_format.h"

namespace qf::pixels {

// new = (1 - alpha) * old + alpha * colour per channel, truncated; `colour`
// holds red in the low byte, green next, blue in the third byte. Bits
// outside the three channels become 0. Alpha is taken within 0 to 1.
// A square cut by a rectangle is `width` by `rows`.
void blendSquare(Span area, int width, int rows, const QF_PixelFormat& format,
                 const ChannelSet& channels, std::uint32_t colour, float alpha);

}  // namespace qf::pixels
