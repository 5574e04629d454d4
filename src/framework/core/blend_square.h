// Moving a square of pixels toward a colour (the particles' drawing).
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/blit_ops.h"
#include "framework/core/dd_types.h"
#include "framework/core/pixel_format.h"
#include "framework/core/rect.h"

namespace qf::pixels {

// new = (1 - alpha) * old + alpha * colour per channel, truncated; `colour`
// holds red in the low byte, green next, blue in the third byte. Bits
// outside the three channels become 0. Alpha is taken within 0 to 1.
// A square cut by a rectangle is `width` by `rows`.
void blendSquare(Span area, int width, int rows, const QF_PixelFormat& format,
                 const ChannelSet& channels, std::uint32_t colour, float alpha);

// One square of many, its top-left corner at (x, y).
struct Square {
    int x = 0;
    int y = 0;
    int size = 0;
    std::uint32_t colour = 0;
    float alpha = 0.0f;
};

// True when `square` lies wholly within `bounds`.
inline bool squareWithin(const Square& square, const RECT& bounds) {
    const std::int64_t right = std::int64_t{square.x} + square.size;
    const std::int64_t bottom = std::int64_t{square.y} + square.size;
    return square.size > 0 && square.x >= bounds.left && square.y >= bounds.top &&
           right <= bounds.right && bottom <= bounds.bottom;
}

// Blends each of `squares` that lies wholly within `bounds` into the
// picture whose pixel (0, 0) is at `picture`, in that order, each exactly
// as blendSquare would; the format's work is done once for all of them.
// With `clipCount` clips (rectangles that never overlap), only the parts
// of each square inside them; with a `hole`, none inside it. Squares,
// bounds, clips and hole are in units of `scale` by `scale` pixels.
void blendSquares(Span picture, const RECT& bounds, const QF_PixelFormat& format,
                  const ChannelSet& channels, const Square* squares, std::size_t count,
                  int scale = 1, const RECT* clips = nullptr, std::size_t clipCount = 0,
                  const RECT* hole = nullptr);

}  // namespace qf::pixels
