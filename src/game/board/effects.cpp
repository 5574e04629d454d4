/*
 * Supplies two particle presets, which the board copies once when it is built, and the flight of
 * an eaten piece. The presets leave the position at zero.
 */
#include "game/board/effects.h"

#include <cmath>

EmitterParams EmitterParams::landingDust() {
    EmitterParams p;
    p.count = 20;
    p.duration = 0.3f;
    p.red = 166;
    p.green = 214;
    p.blue = 230;
    p.colourJitter = 25;
    p.life = 0.9f;
    p.size = 2;
    // Rising at 100 against -300, a speck turns downwards after a third of a second.
    p.verticalSpeed = 100;
    p.decay = 1.0f;
    p.xSpread = p.ySpread = 10;
    p.horizontalSpeedSpread = 50;
    p.verticalSpeedSpread = 10;
    p.verticalAcceleration = -300;
    return p;
}

EmitterParams EmitterParams::eatBurst() {
    EmitterParams p;
    p.count = 100;
    p.duration = 0.5f;
    p.red = 245;
    p.green = 226;
    p.blue = 50;
    p.colourJitter = 10;
    p.life = 0.9f;
    p.size = 2;
    p.verticalSpeed = 10;
    // Opacity 0.9 fading by 0.4 a second lasts 2.25 seconds.
    p.decay = 0.4f;
    p.xSpread = p.ySpread = 40;
    p.horizontalSpeedSpread = p.verticalSpeedSpread = 40;
    p.verticalAcceleration = 50;
    return p;
}

bool FlyingPiece::move(float t) {
    speed += t * acceleration * 0.001f;
    y += speed * t * 0.001f;
    x += std::fabs(speed) * t * drift * 0.001f;
    drift *= 1.0f - t * 0.001f;
    return y < 640.0f;
}
