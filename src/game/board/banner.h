// A level banner: it drops in, bounces to rest, waits, and flies away.
#pragma once

#include <cmath>
#include <cstdint>

// Every banner picture's size, which places it: the board never measures
// a picture.
constexpr int kBannerWidth = 380;
constexpr int kBannerHeight = 80;

struct Banner {
    float x = 0.0f;
    float floorY = 0.0f;  // where it comes to rest
    float y = 0.0f;
    float acceleration = 500.0f;
    float flySpeed = 0.0f;   // while flying away
    float dropSpeed = 0.0f;  // while dropping in; 0 at rest
    float drift = 0.0f;
    float previousY = 0.0f;
    std::int32_t picture = -1;  // 0 or less: no banner

    bool atRest() const { return std::fabs(dropSpeed) < 0.01f; }
};
