// Brightening and darkening a rectangle of pixels through lookup tables.
#pragma once

#include <cstdint>

#include "framework/core/blit_ops.h"
#include "framework/core/dd_types.h"

namespace qf::pixels {

enum BrightnessMode : int { kBrighten = 1, kDarken = 2 };

// Multiplies every colour channel by 1 + k/10 (brighten) or 5/k (darken),
// saturating at the channel's maximum; k is 1 to 99. Formats other than
// RGB565, 24 and 32 bits and unknown modes leave the pixels unchanged.
void adjustBrightness(Span area, int width, int rows, const QF_PixelFormat& format, int k,
                      int mode);

}  // namespace qf::pixels
