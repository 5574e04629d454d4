// The game's one pseudo-random source, returning 0 to 32767. The board, the
// effects and the music choice all draw from it, and the board seeds it from
// the calendar time at every deal and every restore.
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

// The program-wide generator.
CRandom& gameRandom();
inline int gameRand() { return gameRandom().next(); }

// Sideways factor of a banner or piece leaving the screen:
// (rand() % 100 - rand() % 100) x 0.006666667, the two draws in that order.
float randomDrift();
