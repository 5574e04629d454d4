// Coloured specks thrown by placed emitters, moved and faded every frame
// and blended into the picture as small squares.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/blend_square.h"
#include "game/board/effects.h"
#include "game/board/random.h"

class QF_ddSurface;

struct Particle {
    float x = 0.0f, y = 0.0f;
    float horizontalSpeed = 0.0f;
    float verticalSpeed = 0.0f;  // positive upwards
    float life = 0.0f;           // the opacity
    float size = 0.0f;
    float decay = 0.0f;
    std::uint32_t colour = 0;  // red in the low byte, green next, blue third
    float verticalAcceleration = 0.0f;
};

class CParticleSystem {
public:
    // Keeps a copy of the emitter with its accumulator cleared.
    void placeEmitter(const EmitterParams& params);
    // One frame of t milliseconds: move, emit, accelerate, then draw onto
    // `surface` (nothing is drawn without one).
    void update(float t, QF_ddSurface* surface);

    // Draws from `random`, which outlives the system; unset (a test's), from
    // its own.
    void setRandom(CRandom* random) { random_ = random; }
    CRandom& random() { return random_ ? *random_ : own_; }

    const std::vector<EmitterParams>& emitters() const { return emitters_; }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit(const EmitterParams& e);

    std::vector<EmitterParams> emitters_;
    std::vector<Particle> particles_;
    // The frame's squares, handed to the surface at once; kept to reuse
    // its memory.
    std::vector<qf::pixels::Square> squares_;
    CRandom* random_ = nullptr;
    CRandom own_;
};
