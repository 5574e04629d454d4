// The particle system on its own: emission, the order of its random
// numbers, motion, expiry and the blended squares.
#include <gtest/gtest.h>

#include "framework/core/dd_surface.h"
#include "game/board/random.h"
#include "game/screen/particle_system.h"
#include "play_fixture.h"

namespace play_test {
namespace {

// One particle of a colour at a place, with nothing random about it.
EmitterParams still(float x, float y, float life = 1.0f) {
    EmitterParams e;
    e.x = x;
    e.y = y;
    e.count = 1;
    e.duration = 0.001f;
    e.red = 200;
    e.green = 100;
    e.blue = 40;
    e.life = life;
    // Gives the squares of 2 by 2 pixels that the drawing tests below count and probe.
    e.size = 2;
    return e;
}

class ParticlesTest : public PlayScreenTest {
protected:
    // Starts from black, so that a blended square shows its own colour scaled by its life and any
    // lit pixel belongs to a particle.
    ParticlesTest() { layerSurface()->fillSurface(QF_Colour{}); }
    CParticleSystem system;
};

TEST_F(ParticlesTest, AnEmitterReleasesAllItsParticlesAtOnceAndLivesOutItsTime) {
    struct Case {
        EmitterParams preset;
        std::size_t particles;
        int framesToLive;  // of 16 ms, until the duration runs out
    };
    // The frame counts bracket each duration: the burst outlives 31 frames (496 ms) but not 32
    // (512 ms), the dust 18 (288 ms) but not 19 (304 ms).
    for (const Case& c :
         {Case{EmitterParams::eatBurst(), 100, 32}, Case{EmitterParams::landingDust(), 20, 19}}) {
        CParticleSystem s;
        s.placeEmitter(c.preset);
        s.update(16.0f, nullptr);
        EXPECT_EQ(s.particles().size(), c.particles);
        // Counts from 1 because the update above was the first frame.
        for (int i = 1; i < c.framesToLive; ++i) {
            ASSERT_EQ(s.emitters().size(), 1u) << "frame " << i;
            s.update(16.0f, nullptr);
        }
        EXPECT_TRUE(s.emitters().empty());
        // The particles outlast the emitter that made them.
        EXPECT_EQ(s.particles().size(), c.particles);
    }
}

TEST_F(ParticlesTest, RandomNumbersAreDrawnInTheirOrder) {
    EmitterParams e = EmitterParams::eatBurst();
    e.count = 1;
    e.x = 300;
    e.y = 200;
    // The four spreads differ, so a draw used for the wrong value would change the result.
    e.horizontalSpeed = 5;
    e.xSpread = 40;
    e.ySpread = 30;
    e.horizontalSpeedSpread = 20;
    e.verticalSpeedSpread = 60;
    system.random().seed(1234);
    system.placeEmitter(e);
    system.update(10.0f, nullptr);
    ASSERT_EQ(system.particles().size(), 1u);
    const Particle& p = system.particles()[0];

    // Seeding again replays the numbers the update used. Each value takes two, the first added and
    // the second taken off, in the order x, y, green, blue, red, horizontal and vertical speed.
    // Keep one draw to a statement: C++ does not fix the order in which operands are evaluated.
    system.random().seed(1234);
    const auto r = [this] { return static_cast<float>(system.random().next() % 100); };
    const auto ri = [this] { return system.random().next() % 100; };
    float x = 300 + r() * 40 * 0.01f;
    x -= r() * 40 * 0.01f;
    float y = 200 + r() * 30 * 0.01f;
    y -= r() * 30 * 0.01f;
    // Integer division drops the fraction: a draw of 57 gives 570 / 100 = 5, and 99 gives 9, the
    // largest step either way.
    int g = ri() * 10 / 100;
    g = g - ri() * 10 / 100 + 226;
    int b = ri() * 10 / 100;
    b = b - ri() * 10 / 100 + 50;
    int red = ri() * 10 / 100;
    red = red - ri() * 10 / 100 + 245;
    float h = 5 + r() * 20 * 0.01f;
    h -= r() * 20 * 0.01f;
    float v = 10 + r() * 60 * 0.01f;
    v -= r() * 60 * 0.01f;

    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    // Red is in the low byte and blue in the high one, the reverse of what shown() returns.
    EXPECT_EQ(p.colour, static_cast<std::uint32_t>(red + g * 256 + b * 65536));
    EXPECT_FLOAT_EQ(p.horizontalSpeed, h);
    // Accelerated once in the frame it was made.
    EXPECT_FLOAT_EQ(p.verticalSpeed, v + 10.0f * 50.0f * 0.001f);
}

// Two games' effects draw from their own sources: what one draws does not
// move the other's numbers on (one source for the program did).
TEST_F(ParticlesTest, TwoSystemsGivenTheirOwnSourcesDrawApart) {
    EmitterParams e = EmitterParams::eatBurst();
    e.count = 1;
    CRandom first, second;
    CParticleSystem other;
    system.setRandom(&first);
    other.setRandom(&second);
    first.seed(99);
    second.seed(99);
    system.placeEmitter(e);
    system.update(10.0f, nullptr);
    ASSERT_EQ(system.particles().size(), 1u);
    // A copy, since the updates that follow age this particle and add others to the list.
    const Particle made = system.particles()[0];
    // Moves the first source on by two more particles; if the second system shared it, its
    // particle would not match the first one made.
    for (int i = 0; i < 2; ++i) {
        system.placeEmitter(e);
        system.update(10.0f, nullptr);
    }
    other.placeEmitter(e);
    other.update(10.0f, nullptr);
    ASSERT_EQ(other.particles().size(), 1u);
    const Particle& p = other.particles()[0];
    EXPECT_FLOAT_EQ(p.x, made.x);
    EXPECT_FLOAT_EQ(p.y, made.y);
    EXPECT_EQ(p.colour, made.colour);
    EXPECT_FLOAT_EQ(p.horizontalSpeed, made.horizontalSpeed);
}

TEST_F(ParticlesTest, ParticlesMoveFadeAndExpire) {
    EmitterParams e = still(100, 100, 0.9f);
    e.horizontalSpeed = 100;
    e.verticalSpeed = 50;  // upwards
    e.decay = 1.0f;
    e.verticalAcceleration = -100;
    system.placeEmitter(e);
    system.update(100.0f, nullptr);
    system.update(100.0f, nullptr);
    ASSERT_EQ(system.particles().size(), 1u);
    const Particle& p = system.particles()[0];
    // Moved in one of the two frames only: 100 a second for 0.1 s adds 10. Life likewise loses 0.1
    // once, from 0.9 to 0.8.
    EXPECT_FLOAT_EQ(p.x, 110.0f);
    // Made in the first frame and sped up there (50 - 10), moved in the second.
    EXPECT_FLOAT_EQ(p.y, 96.0f);
    EXPECT_FLOAT_EQ(p.life, 0.8f);
    EXPECT_FLOAT_EQ(p.verticalSpeed, 30.0f);

    // Eight more frames use up the 0.8 of life left. The reference p must not be read after this,
    // as its particle is gone.
    for (int i = 0; i < 8; ++i) system.update(100.0f, nullptr);
    EXPECT_TRUE(system.particles().empty());
}

TEST_F(ParticlesTest, EachParticleIsASquareBlendedByItsLife) {
    system.placeEmitter(still(50, 60, 1.0f));
    system.placeEmitter(still(80, 60, 0.5f));
    system.update(16.0f, layerSurface());
    const std::uint32_t solid = 0xC86428;  // red 200, green 100, blue 40
    // Half of 200, 100 and 40 over black is 100, 50 and 20.
    const std::uint32_t half = 0x643214;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            EXPECT_EQ(drawn(50 + dx, 60 + dy), solid);
            EXPECT_EQ(drawn(80 + dx, 60 + dy), half);
        }
    }
    // The square covers columns 50 and 51 and rows 60 and 61; these are neighbours just outside
    // it.
    EXPECT_EQ(drawn(52, 60), 0u);
    EXPECT_EQ(drawn(50, 62), 0u);
    EXPECT_EQ(drawn(49, 59), 0u);
}

TEST_F(ParticlesTest, ASquareNotWhollyOnTheScreenIsSkipped) {
    struct Case {
        float x, y;
        bool drawn;
    };
    // A square is drawn while x + 2 is at most 639 and y + 2 at most 479, with neither x nor y
    // negative; each limit is tried on its own.
    for (const Case& c :
         {Case{637, 100, true}, Case{638, 100, false}, Case{100, 477, true}, Case{100, 478, false},
          Case{0, 0, true}, Case{-1, 100, false}, Case{100, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Squares of the case before would otherwise still be there and be counted.
        layerSurface()->fillSurface(QF_Colour{});
        CParticleSystem s;
        s.placeEmitter(still(c.x, c.y));
        s.update(16.0f, layerSurface());
        // Skipping concerns the drawing only: the particle itself stays in the system.
        ASSERT_EQ(s.particles().size(), 1u);
        int lit = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) lit += drawn(x, y) != 0;
        // All four pixels or none: a square over the edge is left out whole, not clipped.
        EXPECT_EQ(lit, c.drawn ? 4 : 0);
    }
}

}  // namespace
}  // namespace play_test
