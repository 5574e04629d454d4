// The cost of scaling the mixed picture into the window at the sizes the
// game shows: the whole frame, and a band of changed rows, by the vector
// scalers against the first ones, one pixel at a time (the same pixels).
// A frame has 16.7 ms at 60 Hz; the whole frame is what a screen change
// costs, the band what a falling row costs.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "framework/platform/scale.h"
#include "platform/scale_reference.h"

namespace {

using qf::platform::Viewport;
using Clock = std::chrono::steady_clock;

// Milliseconds per call: the best of several rounds.
double msOf(const std::function<void()>& body) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const Clock::time_point start = Clock::now();
        body();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

struct Size {
    const char* shown;
    int srcWidth, srcHeight, dstWidth, dstHeight;
    bool area;  // reduced: the area filter; else bilinear
};

void run(const Size& s, const char* what, const Viewport& part) {
    std::vector<std::uint32_t> src(static_cast<std::size_t>(s.srcWidth) * s.srcHeight);
    std::uint32_t seed = 1;
    for (std::uint32_t& p : src) p = seed = seed * 1664525u + 1013904223u;
    std::vector<std::uint32_t> dst(static_cast<std::size_t>(s.dstWidth) * s.dstHeight);
    qf::platform::SmoothScaler smooth;
    qf::platform::AreaScaler area;
    qf::platform::reference::SmoothScaler firstSmooth;
    qf::platform::reference::AreaScaler firstArea;
    const double ours = msOf([&] {
        if (s.area) {
            area.scale32(src.data(), s.srcWidth, s.srcHeight, s.srcWidth * 4, dst.data(),
                         s.dstWidth, s.dstHeight, s.dstWidth * 4, &part);
        } else {
            smooth.scale32(src.data(), s.srcWidth, s.srcHeight, s.srcWidth * 4, dst.data(),
                           s.dstWidth, s.dstHeight, s.dstWidth * 4, &part);
        }
    });
    const double first = msOf([&] {
        if (s.area) {
            firstArea.scale(src.data(), s.srcWidth, s.srcHeight, s.srcWidth, dst.data(), s.dstWidth,
                            s.dstHeight, s.dstWidth, part);
        } else {
            firstSmooth.scale(src.data(), s.srcWidth, s.srcHeight, s.srcWidth, dst.data(),
                              s.dstWidth, s.dstHeight, s.dstWidth, part);
        }
    });
    std::printf("%-26s %-9s %-6s %4dx%-4d -> %4dx%-4d %8.2f ms %8.2f ms %6.1fx\n", s.shown, what,
                s.area ? "area" : "smooth", s.srcWidth, s.srcHeight, part.width, part.height, ours,
                first, first / ours);
}

}  // namespace

int main() {
    std::printf("Scaling the picture into the window, one core (a frame has 16.7 ms):\n");
    std::printf("%-26s %-9s %-6s %22s %11s %11s %7s\n", "shown", "what", "filter", "pixels",
                "vector", "first", "faster");
    const Size sizes[] = {
        {"3840x2160 full (4x)", 2560, 1920, 2880, 2160, false},
        {"1920x1080 full (3x)", 1920, 1440, 1440, 1080, true},
        {"1000x750 window (2x)", 1280, 960, 1000, 750, true},
        {"1280x720 full (1x)", 640, 480, 960, 720, false},
    };
    for (const Size& s : sizes) {
        run(s, "frame", {0, 0, s.dstWidth, s.dstHeight});
        // A board row's band: 54 units high, across the board's 432.
        const int y = s.dstHeight * 200 / 480, h = s.dstHeight * 54 / 480;
        const int x = s.dstWidth * 184 / 640, w = s.dstWidth * 432 / 640;
        run(s, "row band", {x, y, w, h});
    }
    return 0;
}
