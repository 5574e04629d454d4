/*
 * Times each frame's work on the steady clock and prints it with a wall-clock stamp. A wait noted
 * at any point between two marks stays in waited_ until the next line is printed, which clears it.
 */
#include "framework/platform/sdl/frame_marks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace qf::platform {

FrameMarks::FrameMarks() {
    const char* asked = std::getenv("VELMORA_MARK_FRAMES");
    on_ = asked && std::strcmp(asked, "1") == 0;
    start_ = std::chrono::steady_clock::now();  // the first frame's work starts here
}

void FrameMarks::frameStarts() {
    if (on_) start_ = std::chrono::steady_clock::now();
}

void FrameMarks::shown(bool changed) {
    if (!on_) return;
    const auto work = std::chrono::steady_clock::now() - start_;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Nanoseconds padded to nine digits join the seconds into one number: 5 s and 42 ns print as
    // 5000000042.
    std::fprintf(
        stderr, "velmora: frame at %lld%09ld work %lld new %d waited %d\n",
        static_cast<long long>(now.tv_sec), now.tv_nsec,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(work).count()),
        changed ? 1 : 0, waited_ ? 1 : 0);
    waited_ = false;
}

}  // namespace qf::platform
