// What a scaled mixing surface last sent to the window, kept as one hash of
// each tile rather than as a copy of the frame, so that of the tiles the
// frame damaged only those that really differ go through the scaler: a
// damaged tile often ends as it was (a piece passing by).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/blit_ops.h"
#include "framework/core/frame_damage.h"
#include "framework/platform/types.h"

namespace qf::frame {

class ShownFrame {
public:
    // Lists in `changed`, in the pixels of `next` (width by height, `scale`
    // pixels a picture unit), the tiles within `damage` (a mask of the
    // picture's units) that differ from the frame last shown, and keeps
    // `next` as shown. Without a shown frame of that size all of `damage`
    // is listed. `changed` is emptied first. With `parts` (rectangles of
    // the picture's units within `damage`) only those are looked at.
    void changedWithin(pixels::ConstSpan next, int width, int height, int bytesPerPixel, int scale,
                       const TileMask& damage, std::vector<platform::FrameRect>* changed,
                       const std::vector<platform::FrameRect>* parts = nullptr);
    // The window was sent a frame another way: the next one lists all of
    // its damage.
    void forget() { valid_ = false; }

private:
    void markParts(const std::vector<platform::FrameRect>& parts, int scale);

    // A tile of `next` (kTileWidth by kTileHeight pixels at most, cut at
    // the frame's edge) as 64 bits: a change of any byte changes it but for
    // a chance of one in 2^64.
    std::uint64_t tileHash(pixels::ConstSpan next, int column, int row) const;

    std::vector<std::uint64_t> hashes_;  // of each tile of the frame shown
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
    bool valid_ = false;
    TileMask within_;  // the damage in pixels, reused frame to frame
    TileMask differ_;  // the tiles of it that differ, reused too
};

}  // namespace qf::frame
