/*
 * Decides the wait after each frame from whether it repeated and from what the previous call left
 * behind.
 */
#include "framework/core/still_wait.h"

namespace qf::frame {

bool StillWait::mayWait(bool repeated, bool input, double nowMs) const {
    return repeated || (waited_ && !input && confirmed_ && nowMs - confirmedMs_ < kLongestMs);
}

int StillWait::afterFrame(bool repeated, bool input, double stillMs, double nowMs) {
    // Asked before waited_ is cleared, since it reads the last frame's value.
    const bool may = mayWait(repeated, input, nowMs);
    if (repeated) {
        confirmed_ = true;
        confirmedMs_ = nowMs;
    }
    waited_ = false;
    // Written negated so that a NaN gives no wait either.
    if (!may || !(stillMs >= 1.0)) return 0;
    waited_ = true;
    return static_cast<int>(stillMs < kLongestMs ? stillMs : kLongestMs);
}

}  // namespace qf::frame
