// Which of SDL's video drivers mean that no display opened, and what the game
// then says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/sdl/sdl_platform.h"

namespace qf::platform {
namespace {

// Two strings decide the answer: the driver in use and the one requested. A null driver is no
// fallback, and an empty request counts the same as an unset one.
TEST(NoDisplay, OnlyADriverThatShowsNothingAndWasNotAskedForMeansNoDisplay) {
    struct Case {
        const char* driver;
        const char* asked;  // SDL_VIDEODRIVER
        bool noDisplay;
    };
    // In "x11,offscreen" the request is a list, and naming the driver anywhere in it is enough to
    // count as asked for.
    const std::vector<Case> cases = {
        {"offscreen", nullptr, true}, {"dummy", nullptr, true},
        {"offscreen", "", true},      {"x11", nullptr, false},
        {"wayland", nullptr, false},  {"kmsdrm", nullptr, false},
        {nullptr, nullptr, false},    {"offscreen", "offscreen", false},
        {"dummy", "dummy", false},    {"offscreen", "x11,offscreen", false},
    };
    for (const Case& c : cases) {
        // std::string must not be built from a null pointer, so null cases get a printable word
        // instead.
        SCOPED_TRACE(std::string(c.driver ? c.driver : "(none)") + " asked " +
                     (c.asked ? c.asked : "(unset)"));
        EXPECT_EQ(isInvisibleFallback(c.driver, c.asked), c.noDisplay);
    }
}

TEST(NoDisplay, TheReasonNamesTheDisplaysThatWereTried) {
    // Null and empty both mean not set; a variable that is set is quoted with its value.
    EXPECT_EQ(noDisplayReason(nullptr, nullptr), "DISPLAY and WAYLAND_DISPLAY are not set");
    EXPECT_EQ(noDisplayReason("", ""), "DISPLAY and WAYLAND_DISPLAY are not set");
    EXPECT_EQ(noDisplayReason(":99", nullptr), "cannot open DISPLAY=:99");
    EXPECT_EQ(noDisplayReason(nullptr, "wayland-9"), "cannot open WAYLAND_DISPLAY=wayland-9");
    EXPECT_EQ(noDisplayReason(":99", "wayland-9"),
              "cannot open DISPLAY=:99 or WAYLAND_DISPLAY=wayland-9");
}

}  // namespace
}  // namespace qf::platform
