// Pacing frames without a vertical blank: the display's beat, and no sleep
// after a frame that came late.
#include <gtest/gtest.h>

#include <vector>

#include "framework/platform/frame_pacer.h"

namespace qf::platform {
namespace {

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

TEST(FramePacer, FollowsTheBeatAndNeverSleepsAfterALateFrame) {
    struct Case {
        const char* name;
        std::vector<int> shownAt;  // ms after the start, one a frame
        std::vector<int> dueAt;    // when the pacer lets the next one come
    } cases[] = {
        {"quick frames wait for the beat", {1, 12, 21, 35}, {10, 20, 30, 40}},
        {"a frame a little late: the next at once, then the beat",
         {3, 24, 31, 33},
         {10, 24, 31, 40}},
        // A slow frame (25 ms): the next starts at once, not a frame later,
        // and the beat starts again from there.
        {"a slow frame", {2, 35, 40, 51}, {10, 35, 45, 55}},
        {"frames slower than the beat all come at once", {30, 60, 90}, {30, 60, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Clock::time_point start{};
        FramePacer pacer(milliseconds(10), start);
        for (std::size_t i = 0; i < c.shownAt.size(); ++i) {
            const Clock::time_point due = pacer.frameShown(start + milliseconds(c.shownAt[i]));
            EXPECT_EQ(due - start, milliseconds(c.dueAt[i])) << "frame " << i;
        }
    }
}

TEST(FramePacer, TakesTheDisplaysRateAndKeepsTheLastForNone) {
    FramePacer pacer;
    EXPECT_EQ(pacer.frameTime(), std::chrono::microseconds(16666));
    pacer.setRate(144);
    EXPECT_EQ(pacer.frameTime(), std::chrono::microseconds(6944));
    pacer.setRate(0);
    EXPECT_EQ(pacer.frameTime(), std::chrono::microseconds(6944));
}

}  // namespace
}  // namespace qf::platform
