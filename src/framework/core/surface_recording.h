// A recording surface's side of the drawing kept to the end of the frame
// (draw_recorder.h): its list, and the particle batches the list's
// operations name. Made by QF_ddSurface::startRecording; a surface that does
// not record has none.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/core/blend_square.h"
#include "framework/core/draw_recorder.h"

namespace qf::frame {

struct SurfaceRecording {
    SurfaceRecording(QF_ddSurface* target, int width, int height)
        : recorder(target, width, height) {}

    DrawRecorder recorder;
    // The particle batches of the frame being kept, each one operation:
    // the first batchCount of batches (the rest keep their storage).
    std::vector<std::vector<pixels::Square>> batches;
    std::size_t batchCount = 0;
};

}  // namespace qf::frame
