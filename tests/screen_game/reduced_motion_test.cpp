// Reduced motion on the play screen: no specks are placed, whatever asks
// for them; with full motion they are.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace play_test {
namespace {

using ReducedMotionTest = PlayScreenTest;

TEST_F(ReducedMotionTest, NoSpecksAreShown) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        view().setReducedMotion(reduced);
        const std::size_t before = view().particles().emitters().size();
        view().placeEmitter(EmitterParams::eatBurst());
        view().placeEmitter(EmitterParams::landingDust());
        EXPECT_EQ(view().particles().emitters().size(), before + (reduced ? 0 : 2));
    }
}

}  // namespace
}  // namespace play_test
