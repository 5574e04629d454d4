// The effects the rules start: emitters of specks (placed with the particle
// system, which draws them) and eaten pieces flying off the screen, which
// also pace the rules.
#pragma once

#include <cstdint>

struct EmitterParams {
    float x = 0.0f, y = 0.0f;  // centre of emission
    float count = 0.0f;        // particles still to emit
    float duration = 0.0f;     // seconds the emitter still lives
    std::int32_t red = 0, green = 0, blue = 0;
    std::int32_t colourJitter = 0;
    float life = 0.0f;  // starting opacity
    float size = 0.0f;
    float horizontalSpeed = 0.0f;
    float verticalSpeed = 0.0f;  // positive upwards
    float decay = 0.0f;          // opacity lost per second
    float xSpread = 0.0f, ySpread = 0.0f;
    float horizontalSpeedSpread = 0.0f, verticalSpeedSpread = 0.0f;
    float accumulator = 0.0f;
    float verticalAcceleration = 0.0f;  // positive upwards

    static EmitterParams landingDust();
    static EmitterParams eatBurst();
};

struct FlyingPiece {
    float x = 0.0f, y = 0.0f;
    float acceleration = 500.0f;
    float speed = 0.0f;  // vertical, positive downwards
    float drift = 0.0f;
    std::int32_t picture = 0;

    // One frame of flight; false once it has left the screen.
    bool move(float t);
};
