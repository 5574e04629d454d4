#include "game/board/random.h"

#include "framework/platform/platform.h"

void CRandom::seedFromClock() {
    const qf::platform::Platform* platform = qf::platform::current();
    seed(platform ? static_cast<std::uint32_t>(platform->calendarTime()) : 0u);
}

int CRandom::next() {
    // splitmix64: well mixed even for seeds that differ by one second, and
    // its state only ever advances by a constant, so one atomic add serves.
    constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_.fetch_add(kStep, std::memory_order_relaxed) + kStep;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z >> 49);  // the top 15 bits
}

float randomDrift(CRandom& random) {
    const int a = random.next() % 100;
    const int b = random.next() % 100;
    return static_cast<float>(a - b) * 0.006666667f;
}
