// One drawing done twice: on a surface at once, and on one that keeps it
// for the end of the frame and replays it then, both `width` by `height`
// units at `scale`, 32-bit and cleared; their pixels should be the same.
#pragma once

#include <functional>
#include <memory>

#include "framework/core/dd_surface.h"
#include "framework/core/draw_recorder.h"

namespace velmora::test {

struct DrawnBothWays {
    std::unique_ptr<QF_ddSurface> direct;
    std::unique_ptr<QF_ddSurface> kept;
};

inline DrawnBothWays drawBothWays(int width, int height, int scale,
                                  const std::function<void(QF_ddSurface&)>& draw) {
    const auto format = qf::platform::PixelFormat::xrgb8888();
    DrawnBothWays both{std::make_unique<QF_ddSurface>(nullptr, width, height, format, "direct"),
                       std::make_unique<QF_ddSurface>(nullptr, width, height, format, "kept")};
    both.direct->setScale(scale);
    both.kept->setScale(scale);
    both.kept->startRecording();
    both.kept->endFrame();
    draw(*both.direct);
    draw(*both.kept);
    both.kept->endFrame();
    return both;
}

}  // namespace velmora::test
