// The opaque runs of a colour-keyed picture, row by row: a keyed blit of a
// picture that does not change copies only these runs, at memcpy speed,
// instead of testing every pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/blit_ops.h"

namespace qf::pixels {

class KeyRuns {
public:
    // Finds the runs of pixels whose colour bits differ from `key`.
    void build(ConstSpan picture, int width, int rows, int bytesPerPixel, std::uint32_t key,
               std::uint32_t keyMask);
    // Copies the runs inside columns sx .. sx + width - 1 of rows sy ..
    // sy + rows - 1 to `dst` (which addresses the pixel for (sx, sy)).
    void copy(Span dst, ConstSpan picture, int sx, int sy, int width, int rows,
              int bytesPerPixel) const;

private:
    // Byte offsets of one run within its row: begin inclusive, end not.
    struct Run {
        std::uint32_t begin;
        std::uint32_t end;
    };
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowStart_;  // rows + 1 entries into runs_
    int width_ = 0;
};

}  // namespace qf::pixels
