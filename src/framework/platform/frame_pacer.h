// When the next frame may be shown, on a display without a vertical blank
// to wait for: frames follow the display's rate, and a late frame is
// followed by the next one at once.
#pragma once

#include <chrono>

namespace qf::platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration frameTime = std::chrono::microseconds(1000000 / 60),
                        Clock::time_point start = Clock::now())
        : frameTime_(frameTime), next_(start) {}

    // The display's rate in frames a second; 0 or less keeps the last.
    void setRate(int perSecond);
    Clock::duration frameTime() const { return frameTime_; }

    // A frame has been shown at `now`: the time the next one is due, which
    // is `now` itself when the frame came late.
    Clock::time_point frameShown(Clock::time_point now);

private:
    Clock::duration frameTime_;
    Clock::time_point next_;
};

}  // namespace qf::platform
