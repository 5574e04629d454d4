// Pieces while the board is in play stay inside its 8 by 8 cells: one
// dropping in from above, or turning in a swap on the top row, comes out
// from behind the frame. Pieces flying off after a level leave the board
// on purpose and are drawn over it.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace play_test {
namespace {

class BoardClippingTest : public PlayScreenTest {
protected:
    // Pixels of `colour` in rows [top, bottom) of the board's first two columns.
    int shownIn(std::uint32_t colour, int top, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = CGameBoard::kLeft; x < CGameBoard::kLeft + 2 * CGameBoard::kCell; ++x)
                n += shown(x, y) == colour;
        return n;
    }
};

TEST_F(BoardClippingTest, APieceAboveTheTopRowShowsOnlyBelowTheFrame) {
    struct Case {
        const char* name;
        bool completeLevel;
        bool clipped;
    };
    const Case cases[] = {
        {"dropping in while playing", false, true},
        {"flying off after a level", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout layout = oneMove();
        // A full bar with no line completes the level in the first frame.
        resume({.layout = layout, .timeBar = c.completeLevel ? 50000 : 0});
        frame();
        ASSERT_EQ(board().state(), c.completeLevel ? PlayState::LevelComplete : PlayState::Playing);
        CPiece& piece = board().piece(0, 0);
        piece.y = CGameBoard::kTop - 27.0f;  // half of it above the top row
        frame(0.0f);                         // nothing moves
        const std::uint32_t colour = pictureColour(pictureOf(layout[0][0]));
        // Above the cells, y 1 to 6, the frame shows, or the piece over it
        // (row 0 lies under the level's banner dropping in).
        EXPECT_EQ(shownIn(colour, 1, CGameBoard::kTop),
                  c.clipped ? 0 : (CGameBoard::kTop - 1) * CGameBoard::kCell);
        // Inside, its lower half shows once, where it is.
        EXPECT_EQ(shownIn(colour, CGameBoard::kTop, CGameBoard::kTop + CGameBoard::kCell),
                  27 * CGameBoard::kCell);
        EXPECT_EQ(shown(CGameBoard::kLeft, CGameBoard::kTop), colour);
        EXPECT_EQ(shown(CGameBoard::kLeft, CGameBoard::kTop + 27), pictureColour(118));
    }
}

TEST_F(BoardClippingTest, ASwapOnTheTopRowTurnsBehindTheFrame) {
    const Layout layout = oneMove();
    resume({.layout = layout});
    frame();
    clickCell(0, 0);
    clickCell(0, 1);
    const std::uint32_t first = pictureColour(pictureOf(layout[0][0]));
    const std::uint32_t second = pictureColour(pictureOf(layout[0][1]));
    // The half turn goes up through y 7 - 27; both half turns, there and back.
    int framesInSwap = 0, framesAboveTheRow = 0;
    while (board().secondSelection().isSet() && framesInSwap < 100) {
        frame();
        ++framesInSwap;
        const Selection& s = board().firstSelection();
        framesAboveTheRow += s.y < CGameBoard::kTop - 10;
        EXPECT_EQ(shownIn(first, 0, CGameBoard::kTop) + shownIn(second, 0, CGameBoard::kTop), 0)
            << "frame " << framesInSwap;
    }
    EXPECT_FALSE(board().secondSelection().isSet());
    EXPECT_GT(framesAboveTheRow, 0);
}

}  // namespace
}  // namespace play_test
