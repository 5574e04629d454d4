// The generator: its range, its dependence on the seed, and that two threads
// may draw from it at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/platform/headless/headless_platform.h"
#include "game/board/random.h"

namespace {

TEST(Random, StaysWithinRangeAndCoversIt) {
    CRandom r;
    r.seed(1700000000);
    int low = CRandom::kMax;
    int high = 0;
    std::vector<int> buckets(8);
    for (int i = 0; i < 100000; ++i) {
        const int v = r.next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, CRandom::kMax);
        low = std::min(low, v);
        high = std::max(high, v);
        // Eight buckets of 4096 cover 0 to 32767, so a kMax above that would index past the
        // vector.
        ++buckets[v / 4096];
    }
    EXPECT_LT(low, 10);
    EXPECT_GT(high, CRandom::kMax - 10);
    // An even spread puts 12500 draws in each bucket, and 11900 to 13100 passes.
    for (int b : buckets) EXPECT_NEAR(b, 100000 / 8, 600);
}

TEST(Random, SeededFromThePlatformsCalendar) {
    qf::platform::HeadlessPlatform platform;
    qf::platform::setCurrent(&platform);
    CRandom a;
    CRandom b;
    platform.setCalendarTime(1700000000);
    a.seedFromClock();
    b.seedFromClock();
    EXPECT_EQ(a.next(), b.next());
    // The order matters: a takes the old second before the clock moves, b the new one.
    a.seedFromClock();
    platform.setCalendarTime(1700000001);
    b.seedFromClock();
    EXPECT_NE(a.next(), b.next());  // one second later, another game
    // The platform is a local object, so the global pointer to it must be dropped before the test
    // returns.
    qf::platform::setCurrent(nullptr);
}

TEST(Random, TwoThreadsMayDrawAtOnce) {
    CRandom r;
    r.seed(5);
    std::thread other([&] {
        for (int i = 0; i < 10000; ++i) r.next();
    });
    for (int i = 0; i < 10000; ++i) r.next();
    other.join();
    CRandom reference;
    reference.seed(5);
    for (int i = 0; i < 20000; ++i) reference.next();
    // Whatever the interleaving, 20000 draws must advance the state 20000 steps. An update
    // overwritten by the other thread would leave r behind the reference.
    EXPECT_EQ(r.next(), reference.next());  // no draw was lost
}

}  // namespace
