/*
 * Emitters release particles, which move, fade and are drawn as blended squares. One update call
 * does it all in a fixed order: move and expire the old particles, release new ones, accelerate
 * them all, then draw. Random numbers come from a generator shared with the board, so the number
 * and order of draws here affect what it yields next.
 */
#include "game/screen/particle_system.h"

#include <algorithm>

#include "framework/core/dd_surface.h"
#include "game/board/random.h"

namespace {

// rand() % n of the game's generator.
int R(CRandom& random, int n) { return random.next() % n; }

// base + R(100) x spread% - R(100) x spread%, the two draws in that order.
float spread(CRandom& random, float base, float amount) {
    // Two statements fix the order of the draws, which a single expression would leave open. With
    // base 10 and amount 50, draws of 80 and 20 give 10 + 40 - 10 = 40.
    const float plus = static_cast<float>(R(random, 100)) * amount * 0.01f;
    const float minus = static_cast<float>(R(random, 100)) * amount * 0.01f;
    return base + plus - minus;
}

int jitter(CRandom& random, int base, int amount) {
    // Whole-number division drops the fraction: a draw of 50 with amount 5 adds 2.
    const int plus = R(random, 100) * amount / 100;
    const int minus = R(random, 100) * amount / 100;
    return plus - minus + base;
}

}  // namespace

void CParticleSystem::placeEmitter(const EmitterParams& params) {
    EmitterParams copy = params;
    // Starts the time gathered at zero, whatever the caller's copy held.
    copy.accumulator = 0.0f;
    emitters_.push_back(copy);
}

void CParticleSystem::emit(const EmitterParams& e) {
    CRandom& random = this->random();
    Particle p;
    p.x = spread(random, e.x, e.xSpread);
    p.y = spread(random, e.y, e.ySpread);
    const int green = jitter(random, e.green, e.colourJitter);
    const int blue = jitter(random, e.blue, e.colourJitter);
    const int red = jitter(random, e.red, e.colourJitter);
    // Red is the lowest byte, then green, then blue: 10, 20 and 30 give 10 + 5120 + 1966080 =
    // 1971210.
    p.colour = static_cast<std::uint32_t>(red + green * 256 + blue * 65536);
    p.life = e.life;
    p.size = e.size;
    p.decay = e.decay;
    p.verticalAcceleration = e.verticalAcceleration;
    p.horizontalSpeed = spread(random, e.horizontalSpeed, e.horizontalSpeedSpread);
    p.verticalSpeed = spread(random, e.verticalSpeed, e.verticalSpeedSpread);
    particles_.push_back(p);
}

void CParticleSystem::update(float t, QF_ddSurface* surface) {
    for (Particle& p : particles_) {
        p.x += t * p.horizontalSpeed * 0.001f;
        // Subtracted because y grows downwards: a positive speed rises.
        p.y -= t * p.verticalSpeed * 0.001f;
        p.life -= t * p.decay * 0.001f;
    }
    // Runs before the release below, so a new particle is neither moved nor aged until the next
    // frame.
    std::erase_if(particles_, [](const Particle& p) { return p.life < 0.0f; });

    for (EmitterParams& e : emitters_) {
        // Milliseconds gathered against seconds per particle: an emitter
        // releases everything in its first frame, then waits out its time.
        e.accumulator += t;
        // The step grows as the count falls. With count 2 and duration 1 the steps are 0.5 and 1,
        // so a 16 ms frame releases both and leaves 14.5. Testing the count first keeps zero out
        // of the division.
        while (e.count > 0.0f && e.accumulator > e.duration / e.count) {
            e.accumulator -= e.duration / e.count;
            emit(e);
            e.count -= 1.0f;
        }
        e.duration -= t * 0.001f;
    }
    // A count of exactly 0 does not remove an emitter; it stays, releasing nothing, until its
    // duration falls below zero.
    std::erase_if(emitters_,
                  [](const EmitterParams& e) { return e.duration < 0.0f || e.count < 0.0f; });

    for (Particle& p : particles_) p.verticalSpeed += t * p.verticalAcceleration * 0.001f;

    // With no surface the particles have still had their time; only the drawing is left out.
    if (!surface) return;
    // The surface skips a square not wholly on the screen.
    squares_.clear();
    for (const Particle& p : particles_) {
        squares_.push_back({static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.size),
                            p.colour, p.life});
    }
    surface->blendSquares(squares_.data(), squares_.size());
}
