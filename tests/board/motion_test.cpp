// Reduced motion on the board: a deal falls from just above the board and
// its pieces land without bouncing; the rules are the same.
#include "board/board_fixture.h"

namespace {

using MotionTest = BoardTest;

TEST_F(MotionTest, AReducedDealFallsShorterAndLandsWithoutBouncing) {
    struct Run {
        int frames = 0;
        bool bounced = false;
    };
    const auto deal = [&](bool reduced) {
        CGameBoard b(&hooks, &temp.store());
        b.setReducedMotion(reduced);
        b.startNewGame(velmora::GameMode::Untimed);
        const auto allHome = [&] {
            for (int cell = 0; cell < 64; ++cell) {
                const CPiece& p = b.piece(cell / 8, cell % 8);
                if (p.y != static_cast<float>(p.homeY)) return false;
            }
            return true;
        };
        Run run;
        for (; run.frames < 2000 && !allHome(); ++run.frames) {
            b.update(16.0f);
            for (int cell = 0; cell < 64; ++cell)
                if (b.piece(cell / 8, cell % 8).speed < 0.0f) run.bounced = true;
        }
        EXPECT_TRUE(allHome());
        return run;
    };
    const Run full = deal(false);
    const Run reduced = deal(true);
    EXPECT_TRUE(full.bounced);
    EXPECT_FALSE(reduced.bounced);
    EXPECT_LT(reduced.frames, full.frames);
}

}  // namespace
