#include "framework/platform/frame_pacer.h"

namespace qf::platform {

void FramePacer::setRate(int perSecond) {
    if (perSecond > 0) frameTime_ = std::chrono::microseconds(1000000 / perSecond);
}

FramePacer::Clock::time_point FramePacer::frameShown(Clock::time_point now) {
    next_ += frameTime_;
    if (next_ > now) return next_;
    // Late: the next frame starts at once. Behind by more than a frame, the
    // beat starts again from now rather than rushing frames to catch up.
    if (next_ < now - frameTime_) next_ = now;
    return now;
}

}  // namespace qf::platform
