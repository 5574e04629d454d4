// A surface of a larger scale keeps its size in units and maps every
// drawing onto its pixels: drawn with the same operations as a 1x
// surface, each of its blocks of pixels holds what the 1x surface holds at
// that unit, whatever the scale of the picture drawn from. (The system
// font has drawings of its own at the larger scales, whose finer steps no
// block of 1x holds: tests/text/system_font_scales_test.cpp.)
#include <functional>

#include "display_fixture.h"
#include "framework/core/blend_square.h"

namespace {

constexpr int kWidth = 40, kHeight = 30;

struct Sources {
    QF_ddSurface* plain;  // 1x, no key
    QF_ddSurface* keyed;  // 1x, keyed
    QF_ddSurface* big;    // the keyed picture at the target's scale
};

struct OpCase {
    const char* what;
    std::function<void(QF_ddSurface&, const Sources&)> draw;
};

class ScaledSurfaceTest : public DisplayTest {
protected:
    // Paints `s` at its scale so that every block is the unit's pattern.
    void paintBlocks(QF_ddSurface& s, int salt, bool withKey) {
        int pitch = 0;
        std::uint8_t* p = s.lock(&pitch);
        const int b = bytes(), scale = s.getScale();
        for (int y = 0; y < s.getPixelHeight(); ++y)
            for (int x = 0; x < s.getPixelWidth(); ++x) {
                const int ux = x / scale, uy = y / scale;
                const std::uint32_t v =
                    withKey && (ux + uy) % 3 == 0 ? s.getKey() : pattern(ux, uy, salt);
                qf::pixels::writePixel(p + y * pitch + x * b, b, v);
            }
        s.unlock();
    }

    // Every pixel of `big` equals the 1x surface's pixel of its unit.
    void expectBlocksMatch(const QF_ddSurface& one, const QF_ddSurface& big) {
        const int scale = big.getScale();
        ASSERT_EQ(big.getWidth(), one.getWidth());
        ASSERT_EQ(big.getPixelWidth(), one.getWidth() * scale);
        for (int y = 0; y < big.getPixelHeight(); ++y)
            for (int x = 0; x < big.getPixelWidth(); ++x)
                ASSERT_EQ(get(big, x, y), get(one, x / scale, y / scale))
                    << "pixel " << x << "," << y;
    }
};

const OpCase kOps[] = {
    {"fill cut at the edges",
     [](QF_ddSurface& t, const Sources&) {
         const RECT r{-3, 5, 17, 40};
         t.fillRect(&r, 0x1234);
     }},
    {"copy of a 1x picture",
     [](QF_ddSurface& t, const Sources& s) { t.blt(s.plain, 3, 4, 2, 1, 12, 9, false); }},
    {"keyed copy of a 1x picture past an edge",
     [](QF_ddSurface& t, const Sources& s) { t.blt(s.keyed, 30, -2, 0, 0, 16, 12, true); }},
    {"keyed copy of a picture at the target's scale",
     [](QF_ddSurface& t, const Sources& s) { t.blt(s.big, -4, 6, 1, 0, 16, 12, true); }},
    {"stretched copy",
     [](QF_ddSurface& t, const Sources& s) { t.bltScaled(s.plain, 5, 5, 20, 10, 0, 0, 10, 5); }},
    {"tiles", [](QF_ddSurface& t,
                 const Sources& s) { t.bltTiled(s.keyed, 0, 0, 37, 25, 1, 1, 7, 6, true); }},
    {"brightness",
     [](QF_ddSurface& t, const Sources&) {
         t.adjustBrightness(4, 3, 25, 40, 120, 2);
         t.adjustBrightness(-5, 10, 20, 5, 300, 1);
     }},
    {"blended square",
     [](QF_ddSurface& t, const Sources&) { t.blendSquare(6, 7, 0x80C040, 9, 0.4f); }},
    {"blended squares in one batch, the particles' way",
     [](QF_ddSurface& t, const Sources&) {
         const qf::pixels::Square specks[] = {
             {20, 12, 3, 0x80C040, 0.5f}, {21, 13, 2, 0x2040F0, 0.7f}, {35, 25, 4, 0xFFFFFF, 1.0f}};
         t.blendSquares(specks, 3);
     }},
};

TEST_P(ScaledSurfaceTest, EveryDrawingLandsOnTheSameUnitsAtEveryScale) {
    auto plain = surface(24, 16);
    paint(*plain, 3);
    const std::uint32_t key = pattern(0, 0, 9);
    auto keyed = surface(24, 16, true, key);
    paintBlocks(*keyed, 5, true);
    for (int scale : {2, 3}) {
        auto big = surface(24, 16, true, key);
        big->setScale(scale);
        paintBlocks(*big, 5, true);
        for (const OpCase& c : kOps) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale) + "x");
            auto one = surface(kWidth, kHeight);
            auto scaled = surface(kWidth, kHeight);
            scaled->setScale(scale);
            ASSERT_EQ(scaled->getWidth(), kWidth);
            paintBlocks(*one, 1, false);
            paintBlocks(*scaled, 1, false);
            c.draw(*one, {plain.get(), keyed.get(), keyed.get()});
            c.draw(*scaled, {plain.get(), keyed.get(), big.get()});
            expectBlocksMatch(*one, *scaled);
        }
    }
}

TEST_P(ScaledSurfaceTest, ReadsAndUniformTilesSpeakInUnits) {
    auto big = surface(10, 6);
    big->setScale(2);
    paintBlocks(*big, 2, false);
    std::vector<std::uint32_t> row(10);
    big->readRow(3, row.data());
    for (int x = 0; x < 10; ++x) EXPECT_EQ(row[x], pattern(x, 3, 2)) << x;
    // A one-colour tile of a scaled picture is filled, not copied.
    auto target = surface(20, 10);
    target->setScale(2);
    const RECT all{0, 0, 10, 6};
    big->fillRect(&all, pattern(1, 1));
    target->bltTiled(big.get(), 0, 0, 20, 10, 2, 2, 4, 3, false);
    EXPECT_EQ(get(*target, 39, 19), pattern(1, 1));
}

INSTANTIATE_TEST_SUITE_P(Depths, ScaledSurfaceTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
