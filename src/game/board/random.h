// A game's pseudo-random source, returning 0 to 32767. The game's owner
// (CGame) makes one and hands it to the board, the board's effects and the
// music choice, which all draw from it in turn; the board seeds it from the
// calendar time at every deal and every restore. A part made without one (a
// test's) draws from its own.
#pragma once

#include <atomic>
#include <cstdint>

class CRandom {
public:
    static constexpr int kMax = 32767;

    void seed(std::uint32_t value) { state_.store(value, std::memory_order_relaxed); }
    // Seeds with the platform's calendar time in seconds (0 without one).
    void seedFromClock();
    // Safe to call from the music thread as well as the game's own.
    int next();

private:
    std::atomic<std::uint64_t> state_{1};
};

// Sideways factor of a banner or piece leaving the screen:
// (rand() % 100 - rand() % 100) x 0.006666667, the two draws in that order.
float randomDrift(CRandom& random);
