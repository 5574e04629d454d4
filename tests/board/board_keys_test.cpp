// The board played by keys and by dragging: both reach the rules through
// the board's own press handling, so a move made either way is the
// mouse's move.
#include <gtest/gtest.h>

#include <vector>

#include "board/board_fixture.h"
#include "game/screen/board_drag.h"
#include "game/screen/board_keys.h"

namespace {

// Gives window pixels for the middle of a 54-pixel cell, the same point press() clicks: column 2
// lies 54 * 2 + 27 = 135 pixels right of kLeft. Since x comes from the column and y from the row,
// a (row, column) pair is passed the other way round.
int centreX(int column) { return CGameBoard::kLeft + 54 * column + 27; }
int centreY(int row) { return CGameBoard::kTop + 54 * row + 27; }

class BoardKeysTest : public BoardTest {
protected:
    // Puts the one-move board in play with the key cursor on the piece that makes the move. The
    // drag test calls this again between its cases, so it must also work on a board where a swap
    // is still running.
    void SetUp() override {
        BoardTest::SetUp();
        resume({oneMove()});
        frames(1);
        keys.cursor().moveTo(3, 2);
    }
    CBoardKeys keys;
};

TEST_F(BoardKeysTest, APickThenAnArrowSwapsThatWay) {
    keys.pick(board);
    ASSERT_TRUE(board.firstSelection().is(3, 2));
    // The arguments are the row step, the column step and whether the key is repeating, so this is
    // a fresh press of the up arrow.
    keys.direction(board, -1, 0, false);
    EXPECT_TRUE(board.swapRunning());
    EXPECT_EQ(keys.cursor().row(), 2) << "the cursor follows the moved piece";
    // 60 frames of 16 ms are 960 ms, enough for a half turn of about 314 ms and the eating pass in
    // the frame after it.
    frames(60);
    EXPECT_GT(board.score(), 10) << "the line of row 2 was eaten";
}

TEST_F(BoardKeysTest, HeldArrowsAndRunningSwapsNeverSwapAgain) {
    keys.pick(board);
    keys.direction(board, -1, 0, true);
    EXPECT_FALSE(board.swapRunning()) << "a repeat of a held key swaps nothing";
    EXPECT_TRUE(board.firstSelection().is(3, 2));
    keys.direction(board, -1, 0, false);
    ASSERT_TRUE(board.swapRunning());
    const int row = keys.cursor().row();
    keys.direction(board, 1, 0, false);
    EXPECT_EQ(keys.cursor().row(), row) << "nothing moves while the swap runs";
}

// A pick is a press on the cursor's cell, so a second one deselects as a second click would.
// dropPick must leave the same state, or the next arrow would swap instead of moving the cursor.
TEST_F(BoardKeysTest, PickingTwiceOrDroppingLeavesNothingPicked) {
    keys.pick(board);
    keys.pick(board);
    EXPECT_FALSE(board.firstSelection().isSet());
    keys.pick(board);
    keys.dropPick(board);
    EXPECT_FALSE(board.firstSelection().isSet());
    keys.direction(board, 0, 1, false);
    EXPECT_EQ(keys.cursor().column(), 3) << "with no pick an arrow moves the cursor";
}

TEST_F(BoardKeysTest, TheHintKeyCostsWhatTheButtonCosts) {
    frames(2);
    ASSERT_TRUE(board.hintAvailable());
    CBoardKeys::hint(board);
    EXPECT_EQ(board.score(), 0) << "10 points less 100, not below 0";
    const float cooldown = board.hintCooldown();
    EXPECT_GT(cooldown, 0.0f);
    board.update(16.0f);
    CBoardKeys::hint(board);
    EXPECT_LE(board.hintCooldown(), cooldown) << "no second hint during the cooldown";
}

struct DragCase {
    const char* what;
    std::vector<std::pair<int, int>> path;  // cells the pointer moves over, pressed at the first
    bool releasedFirst;
    bool swaps;
};

TEST_F(BoardKeysTest, DraggingAPieceToANeighbourSwapsThem) {
    const DragCase cases[] = {
        {"to the neighbour", {{3, 2}, {2, 2}}, false, true},
        {"two cells on", {{3, 2}, {1, 2}}, false, false},
        {"round the corner", {{3, 2}, {2, 3}}, false, false},
        {"released, then moved", {{3, 2}, {2, 2}}, true, false},
        {"off the board and back", {{3, 2}, {-1, -1}, {2, 2}}, false, false},
    };
    for (const DragCase& c : cases) {
        // Restores the board and drops the swap that the first case leaves running, which would
        // otherwise make the later cases fail.
        SetUp();
        CBoardDrag drag;
        const auto [row, column] = c.path.front();
        press(row, column);
        drag.pressed(board, centreX(column), centreY(row));
        if (c.releasedFirst) drag.released();
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            const auto [r, k] = c.path[i];
            // A negative row stands for a pointer at (20, 20), which is left of the first column.
            // Coming back onto the neighbour afterwards must not revive the drag.
            drag.moved(board, r < 0 ? 20 : centreX(k), r < 0 ? 20 : centreY(r));
        }
        EXPECT_EQ(board.swapRunning(), c.swaps) << c.what;
    }
}

// After the second press no piece is selected, so the drag has to work from the cell where it was
// pressed and not from the board's selection.
TEST_F(BoardKeysTest, ADragFromAPickedPieceStillSwaps) {
    press(3, 2);  // picked by a click...
    CBoardDrag drag;
    press(3, 2);  // ...and the press of the drag drops the pick
    drag.pressed(board, centreX(2), centreY(3));
    drag.moved(board, centreX(2), centreY(2));
    EXPECT_TRUE(board.swapRunning());
}

}  // namespace
