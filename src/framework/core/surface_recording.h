// A recording surface's side of the drawing kept to the end of the frame
// (draw_recorder.h): its list, and the particle batches the list's
// operations name. Made by QF_ddSurface::startRecording; a surface that does
// not record has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/blend_square.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/rect.h"

namespace qf::frame {

struct SurfaceRecording {
    SurfaceRecording(QF_ddSurface* target, int width, int height)
        : recorder(target, width, height) {}

    // Makes this frame's batches the last frame's, for the next to be
    // compared with.
    void endFrame() {
        batches.swap(lastBatches);
        ids.swap(lastIds);
        lastCount = count;
        count = 0;
    }

    DrawRecorder recorder;
    // The particle batches of the frame being kept, each one operation:
    // the first `count` of batches (the rest keep their storage), each with
    // the id its operation is compared by: the same id as the last frame's
    // batch in its place when the squares are the same.
    std::vector<std::vector<pixels::Square>> batches;
    std::vector<std::uint64_t> ids;
    std::size_t count = 0;
    // The last frame's, as they were.
    std::vector<std::vector<pixels::Square>> lastBatches;
    std::vector<std::uint64_t> lastIds;
    std::size_t lastCount = 0;
    std::uint64_t nextId = 1;
    // Scratch for replaying a batch in parts.
    std::vector<RECT> cuts;
};

}  // namespace qf::frame
