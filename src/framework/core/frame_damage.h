// What changed between the picture last shown and the next one, found tile
// by tile, so that only those parts are copied and sent to the window.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/blit_ops.h"
#include "framework/platform/platform.h"

namespace qf::frame {

// Tiles are a cache line or more wide and a few rows high: small enough
// that a turning piece frame stays one cell, large enough that comparing
// and listing them costs little.
constexpr int kTileWidth = 32;
constexpr int kTileHeight = 16;

// Compares `next` with `shown` (both width by height pixels), copies every
// tile that differs into `shown`, and lists them in `changed` as
// rectangles: neighbouring tiles of a row band joined, then bands of equal
// columns joined downwards. `changed` is emptied first.
void copyChanged(pixels::Span shown, pixels::ConstSpan next, int width, int height,
                 int bytesPerPixel, std::vector<platform::FrameRect>* changed);

// Whether frames are presented in part; on unless VELMORA_PARTIAL_PRESENT=0.
// Tests switch it to compare both paths.
bool partialPresent();
void setPartialPresent(bool enabled);

}  // namespace qf::frame
