// With VELMORA_MARK_FRAMES=1 every presented frame is marked on standard
// error, so that a benchmark can count the frames a second from the
// outside and see how much of each frame's time the game spent working:
// "velmora: frame at NS work NS new 0|1 waited 0|1" (wall clock in
// nanoseconds since 1970; the work from the end of the wait before the
// frame to the end of its present; new when it changed the window; waited
// when the game waited for input or a due change since the last frame, as
// it does while the picture stands still).
#pragma once

#include <chrono>

namespace qf::platform {

class FrameMarks {
public:
    FrameMarks();
    // The game stops waiting for the frame's time.
    void frameStarts();
    // The game waits for input, or for a change that is due later.
    void waits() { waited_ = true; }
    // A frame was presented; `changed` when it showed something new.
    void shown(bool changed);

private:
    bool on_ = false;
    bool waited_ = false;
    std::chrono::steady_clock::time_point start_{};
};

}  // namespace qf::platform
