// Selecting, swapping, lines and eating, falling and the search for moves.
#include <algorithm>
#include <set>

#include "board/board_fixture.h"

namespace {

using PlayTest = BoardTest;

// Takes the layout by value and returns the changed copy. The tests count on 'h' and 'i' lining up
// with nothing but the cells set here, so that the expected lines and moves are exact.
Layout with(Layout rows, std::initializer_list<std::tuple<int, int, char>> cells) {
    for (const auto& [r, c, letter] : cells) rows[r][c] = letter;
    return rows;
}

// Turns x back into a column: 292 gives (292 - 184) / 54 = 2. This holds only right after the
// eating, before the pieces have flown sideways, and it covers everything in the list, including
// pieces from earlier passes.
std::set<int> eatenColumns(const CGameBoard& b) {
    std::set<int> columns;
    for (const FlyingPiece& f : b.flyingPieces())
        columns.insert((static_cast<int>(f.x) - 184) / 54);
    return columns;
}

// Runs swap steps until the swap is over; returns the half turns it took.
int finishSwap(CGameBoard& b) {
    int halves = 0;
    // Calls swapStep and not update, so no eating pass runs and the tests see the board just as
    // the swap left it. The limit of 200 steps stops a swap that never ends from hanging the test.
    for (int i = 0; i < 200 && b.swapRunning(); ++i) {
        const float before = std::fabs(b.secondSelection().turned);
        b.swapStep(16.0f);
        // A refused swap turns back, and its angle starts again from zero, so a drop in size marks
        // the end of the first half. A kept swap ends there and counts 1; a refused one counts the
        // drop and then the end, making 2. The size is compared because the turn may go either
        // way.
        if (!b.swapRunning() || std::fabs(b.secondSelection().turned) < before) ++halves;
    }
    return halves;
}

// In "line only elsewhere" three pieces already stand in a line in row 5, yet swapping (0, 0) and
// (0, 1) is turned back. Searching the whole board for a line would wrongly keep that swap.
TEST_F(PlayTest, SwapIsKeptOnlyWhenALineRunsThroughASwappedCell) {
    struct Case {
        const char* what;
        Layout layout;
        int firstRow, firstColumn, secondRow, secondColumn;
        bool kept;
    } cases[] = {
        {"line through the second cell", with(noMoves(), {{2, 0, 'h'}, {2, 1, 'h'}, {3, 2, 'h'}}),
         3, 2, 2, 2, true},
        {"line through the first cell", with(noMoves(), {{2, 0, 'h'}, {2, 1, 'h'}, {3, 2, 'h'}}), 2,
         2, 3, 2, true},
        {"sideways into a column line", with(noMoves(), {{4, 5, 'h'}, {5, 5, 'h'}, {6, 4, 'h'}}), 6,
         4, 6, 5, true},
        {"line only elsewhere", with(noMoves(), {{5, 3, 'h'}, {5, 4, 'h'}, {5, 5, 'h'}}), 0, 0, 0,
         1, false},
        {"no line at all", noMoves(), 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resume({.layout = c.layout});
        // The pictures are read before the presses, as a kept swap exchanges them between the
        // cells.
        const int a = board.piece(c.firstRow, c.firstColumn).picture;
        const int b = board.piece(c.secondRow, c.secondColumn).picture;
        press(c.firstRow, c.firstColumn);
        press(c.secondRow, c.secondColumn);
        ASSERT_TRUE(board.swapRunning());
        EXPECT_EQ(board.piece(c.firstRow, c.firstColumn).state, CPiece::Swapping);
        const int halves = finishSwap(board);
        EXPECT_FALSE(board.swapRunning());
        EXPECT_FALSE(board.firstSelection().isSet());
        EXPECT_EQ(halves, c.kept ? 1 : 2);
        EXPECT_EQ(board.piece(c.firstRow, c.firstColumn).picture, c.kept ? b : a);
        EXPECT_EQ(board.piece(c.secondRow, c.secondColumn).picture, c.kept ? a : b);
        EXPECT_EQ(board.piece(c.firstRow, c.firstColumn).state, CPiece::Normal);
        EXPECT_EQ(board.piece(c.secondRow, c.secondColumn).state, CPiece::Normal);
        EXPECT_TRUE(board.flyingPieces().empty());  // the swap itself eats nothing
    }
}

// The layout must give a kept swap, since a refused one would turn twice and take about twice as
// long. With steps of 1 ms, half a turn (3.14 radians) in 314 steps means 0.01 radians per
// millisecond.
TEST_F(PlayTest, HalfTurnTakesAbout314Milliseconds) {
    resume({.layout = with(noMoves(), {{2, 0, 'h'}, {2, 1, 'h'}, {3, 2, 'h'}})});
    press(3, 2);
    press(2, 2);
    int steps = 0;
    while (board.swapRunning() && steps < 1000) {
        board.swapStep(1.0f);
        ++steps;
    }
    EXPECT_NEAR(steps, 314, 1);
}

// The two pieces circle the point midway between their cells at a radius of 27, half a cell. For
// (3, 3) and (3, 4) the corners are at x 346 and 400 and the centre at 373, so the first piece
// starts at 373 - 27 = 346 and ends at 400.
TEST_F(PlayTest, EachPictureTravelsToTheOtherCell) {
    struct Case {
        int r1, c1, r2, c2;
    } cases[] = {{3, 3, 3, 4}, {3, 3, 3, 2}, {3, 3, 4, 3}, {3, 3, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r2 << "," << c.c2);
        resume({.layout = noMoves()});
        press(c.r1, c.c1);
        press(c.r2, c.c2);
        ASSERT_TRUE(board.swapRunning());
        // Both start at their own cells (within the few pixels by which the
        // vertical angles differ from a quarter turn)...
        const auto near = [&](const Selection& s, int row, int column) {
            EXPECT_NEAR(s.centreX + 27.0f * std::cos(s.angle), 184.0f + 54.0f * column, 4.0f);
            EXPECT_NEAR(s.centreY + 27.0f * std::sin(s.angle), 7.0f + 54.0f * row, 4.0f);
        };
        near(board.firstSelection(), c.r1, c.c1);
        near(board.secondSelection(), c.r2, c.c2);
        // ...and end the half turn at each other's.
        while (std::fabs(board.secondSelection().turned) < 3.13f) board.swapStep(1.0f);
        near(board.firstSelection(), c.r2, c.c2);
        near(board.secondSelection(), c.r1, c.c1);
        // The selection's own x and y must agree with the position worked out from centre and
        // angle.
        EXPECT_NEAR(board.firstSelection().x, 184.0f + 54.0f * c.c2, 4.0f);
        EXPECT_NEAR(board.firstSelection().y, 7.0f + 54.0f * c.r2, 4.0f);
    }
}

// Swapping (2, 2) and (3, 2) turns "iih" over "hhi" into a line of 'i' over a line of 'h', so both
// cells complete a line at once.
TEST_F(PlayTest, LinesThroughBothSwappedCellsAreEatenInOnePass) {
    resume({.layout = with(
                noMoves(),
                {{2, 0, 'i'}, {2, 1, 'i'}, {2, 2, 'h'}, {3, 0, 'h'}, {3, 1, 'h'}, {3, 2, 'i'}}),
            .level = 3,
            .score = 100});
    press(2, 2);
    press(3, 2);
    int frame = 0;
    while (board.swapRunning() && frame++ < 100) board.update(16.0f);
    ASSERT_FALSE(board.swapRunning());
    EXPECT_TRUE(board.flyingPieces().empty());  // eaten by the next frame's pass
    // Drops the sounds of the presses and the swap, so that the count below covers the eating
    // frame alone.
    hooks.sounds.clear();
    board.update(16.0f);
    EXPECT_EQ(board.flyingPieces().size(), 6u);
    // Each eaten piece scores 5, and the pass adds 5 times the level once, not once per line: 100
    // + 30 + 15 = 145.
    EXPECT_EQ(board.score(), 100 + 6 * 5 + 5 * 3);
    EXPECT_EQ(std::count(hooks.sounds.begin(), hooks.sounds.end(), 1), 1);
}

// In the L, T and plus two lines of three share a cell, so 3 + 3 - 1 = 5 pieces are eaten.
// Counting the shared cell twice would show in the flying pieces, the bursts, the score and the
// time bar alike.
TEST_F(PlayTest, CrossingLinesEatEachCellOnce) {
    struct Case {
        const char* what;
        std::initializer_list<std::tuple<int, int, char>> cells;
        std::size_t eaten;
    } cases[] = {
        {"L", {{2, 0, 'h'}, {2, 1, 'h'}, {2, 2, 'h'}, {3, 0, 'h'}, {4, 0, 'h'}}, 5},
        {"T", {{2, 0, 'h'}, {2, 1, 'h'}, {2, 2, 'h'}, {3, 1, 'h'}, {4, 1, 'h'}}, 5},
        {"plus", {{2, 1, 'h'}, {3, 0, 'h'}, {3, 1, 'h'}, {3, 2, 'h'}, {4, 1, 'h'}}, 5},
        {"line of five", {{6, 1, 'h'}, {6, 2, 'h'}, {6, 3, 'h'}, {6, 4, 'h'}, {6, 5, 'h'}}, 5},
        {"two separate lines",
         {{0, 0, 'h'}, {0, 1, 'h'}, {0, 2, 'h'}, {7, 5, 'i'}, {6, 5, 'i'}, {5, 5, 'i'}},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pieces eaten in earlier cases stay in the list through resume, so the test compares the
        // growth: the second case starts with 5 and ends with 10.
        const int before = static_cast<int>(board.flyingPieces().size());
        resume({.layout = with(noMoves(), c.cells), .level = 2, .score = 40});
        hooks.sounds.clear();
        hooks.emitters.clear();
        EXPECT_TRUE(board.findMatches(true));
        EXPECT_EQ(board.flyingPieces().size() - before, c.eaten);
        EXPECT_EQ(hooks.emitters.size(), c.eaten);  // one eat burst each
        // For five pieces at level 2 this is 40 + 25 + 10 = 75. The two separate lines still earn
        // a single level bonus and a single sound, as they are eaten in one pass.
        EXPECT_EQ(board.score(), 40 + 5 * static_cast<int>(c.eaten) + 5 * 2);
        EXPECT_EQ(hooks.sounds, std::vector<int>{velmora::kSoundEat});
        EXPECT_EQ(board.timeBar(), 1000 * static_cast<int>(c.eaten));
    }
}

// A piece not at rest splits the line of four. With column 0 falling, columns 1 to 3 still make
// three; with column 1 falling, one piece is left on one side and two on the other, so nothing is
// eaten.
TEST_F(PlayTest, APieceStillFallingBreaksTheRun) {
    struct Case {
        int falling;  // column of the line of four at row 2 that is not at rest
        std::set<int> eaten;
    } cases[] = {{0, {1, 2, 3}}, {1, {}}, {2, {}}, {3, {}}, {-1, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.falling);
        // A new board starts with no flying pieces, which eatenColumns needs because it reads the
        // whole list.
        board = CGameBoard(&hooks, &temp.store());
        resume({.layout = with(noMoves(), {{2, 0, 'h'}, {2, 1, 'h'}, {2, 2, 'h'}, {2, 3, 'h'}})});
        // A gap of 1.2 pixels above home is already enough for a piece to count as falling.
        if (c.falling >= 0) board.piece(2, c.falling).y -= 1.2f;
        EXPECT_EQ(board.findMatches(true), !c.eaten.empty());
        EXPECT_EQ(eatenColumns(board), c.eaten);
    }
}

TEST_F(PlayTest, EatingOneColumnThriceStacksNewPieces135Apart) {
    resume({.layout = with(noMoves(), {{3, 4, 'h'}, {4, 4, 'h'}, {5, 4, 'h'}})});
    // Noted before the eating, because afterwards these pieces belong to rows 3 to 5. Only their
    // homes move, by 3 * 54 = 162 pixels, so they fall from where the player last saw them without
    // a jump.
    const float oldTop[3] = {board.piece(0, 4).y, board.piece(1, 4).y, board.piece(2, 4).y};
    ASSERT_TRUE(board.findMatches(true));
    // The old pieces moved down three cells, keeping their place on screen.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(board.piece(r + 3, 4).y, oldTop[r]);
        EXPECT_EQ(board.piece(r + 3, 4).homeY, 7 + 54 * (r + 3));
        EXPECT_EQ(board.piece(r, 4).homeY, 7 + 54 * r);
        EXPECT_EQ(board.piece(r, 4).speed, 0.0f);
    }
    // The lowest new piece starts about 135 pixels, or two and a half cells, above row 0, near y
    // -128. The other two follow at about -262 and -397, so new pieces in one column do not start
    // on top of one another.
    EXPECT_GE(board.piece(2, 4).y, 7.0f - 135.0f);
    EXPECT_LT(board.piece(2, 4).y, 7.0f - 134.0f);
    for (int r = 0; r < 2; ++r) {
        const float gap = board.piece(r + 1, 4).y - board.piece(r, 4).y;
        EXPECT_GT(gap, 134.0f);
        EXPECT_LT(gap, 136.0f);
    }
    // New pieces are of the kinds in play.
    for (int r = 0; r < 3; ++r) {
        const int kind = board.piece(r, 4).picture - 119;
        EXPECT_NE(std::find(board.kindList().begin(), board.kindList().end(), kind),
                  board.kindList().end());
    }
}

// The piece selected in row 1 sinks by the three cells eaten below it, to row 4. If the selection
// kept its old row, the next press would act on a different piece.
TEST_F(PlayTest, SelectionFollowsItsPieceDown) {
    resume({.layout = with(noMoves(), {{3, 4, 'h'}, {4, 4, 'h'}, {5, 4, 'h'}})});
    press(1, 4);
    ASSERT_TRUE(board.findMatches(true));
    EXPECT_EQ(board.firstSelection().row, 4);
    EXPECT_EQ(board.piece(4, 4).state, CPiece::Selected);
}

TEST_F(PlayTest, PressesSelectDeselectAndEndTheHint) {
    struct Press {
        int row, column;
    };
    // The states are (row, column, state) triples checked after the last press, so a case can also
    // show that the piece which lost the selection went back to Normal.
    struct Case {
        const char* what;
        std::vector<Press> presses;
        int selectedRow, selectedColumn;  // -1: none
        std::vector<std::tuple<int, int, int>> states;
    } cases[] = {
        {"select", {{1, 1}}, 1, 1, {{1, 1, CPiece::Selected}}},
        {"press again deselects", {{1, 1}, {1, 1}}, -1, -1, {{1, 1, CPiece::Hovered}}},
        {"a far cell takes the selection",
         {{1, 1}, {5, 6}},
         5,
         6,
         {{1, 1, CPiece::Normal}, {5, 6, CPiece::Selected}}},
        {"a diagonal neighbour is not a swap",
         {{1, 1}, {2, 2}},
         2,
         2,
         {{1, 1, CPiece::Normal}, {2, 2, CPiece::Selected}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also clears the selection left by the previous case, without which the first press here
        // could become a swap or a deselection.
        resume({.layout = noMoves()});
        for (const Press& p : c.presses) press(p.row, p.column);
        EXPECT_FALSE(board.swapRunning());
        EXPECT_EQ(board.firstSelection().row, c.selectedRow);
        EXPECT_EQ(board.firstSelection().column, c.selectedColumn);
        for (const auto& [r, col, state] : c.states) EXPECT_EQ(board.piece(r, col).state, state);
    }
}

// The board's edges do not count as inside: x must lie strictly between 184 and 184 + 432 = 616,
// and y strictly between 7 and 439. The point (300, 200) is cell (3, 2), the very piece that the
// hint makes sparkle.
TEST_F(PlayTest, AnyPressOnTheBoardEndsTheHint) {
    struct Case {
        const char* what;
        int x, y;
        bool ends;
        bool falling;
    } cases[] = {
        {"on a resting piece", 300, 200, true, false},
        {"on a falling piece", 300, 200, true, true},
        {"left edge", 184, 200, false, false},
        {"right edge", 616, 200, false, false},
        {"top edge", 300, 7, false, false},
        {"bottom edge", 300, 439, false, false},
        {"just inside", 185, 8, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resume({.layout = with(noMoves(), {{2, 0, 'h'}, {2, 1, 'h'}, {3, 2, 'h'}}),
                .score = 500,
                .timeBar = 9000});
        // A frame of zero length lets the board do its work for the frame before the hint is asked
        // for, while no time passes.
        board.update(0.0f);
        ASSERT_TRUE(board.hintAvailable());
        board.giveHint();
        EXPECT_TRUE(board.piece(3, 2).sparkling);
        const int row = (c.y - 7) / 54;
        const int column = (c.x - 184) / 54;
        // Row and column are used just for the falling case, whose point must be inside the board:
        // x 616, for instance, would give column 8, which does not exist.
        if (c.falling) board.piece(row, column).y -= 20.0f;
        board.click(c.x, c.y);
        EXPECT_EQ(!board.piece(3, 2).sparkling, c.ends);
        // Ending the hint also ends its cooldown, while a press that misses the board must leave
        // both the sparkle and the cooldown alone.
        EXPECT_EQ(board.hintCooldown() == 0.0f, c.ends);
        // A falling piece is not selected; a resting one is.
        EXPECT_EQ(board.firstSelection().isSet(), c.ends && !c.falling);
    }
}

// Taking the third press would replace a selection that the running swap still needs to finish its
// turn.
TEST_F(PlayTest, NoPressIsTakenWhileASwapRuns) {
    resume({.layout = noMoves()});
    press(0, 0);
    press(0, 1);
    ASSERT_TRUE(board.swapRunning());
    press(5, 5);
    EXPECT_TRUE(board.firstSelection().is(0, 0));
    EXPECT_TRUE(board.secondSelection().is(0, 1));
}

// Cells are numbered row * 8 + column, and the set names the piece to move, not the gap it fills:
// (3, 2) is 26. With four pieces around (2, 4), moving an upper or lower one completes the row,
// and moving a left or right one completes the column.
TEST_F(PlayTest, MovableCellsAreThoseThatCompleteALine) {
    struct Case {
        const char* what;
        std::initializer_list<std::tuple<int, int, char>> cells;
        std::set<int> movable;
    } cases[] = {
        {"none", {}, {}},
        {"gap filled from below", {{2, 0, 'h'}, {2, 1, 'h'}, {3, 2, 'h'}}, {3 * 8 + 2}},
        {"gap filled from above", {{2, 0, 'h'}, {2, 1, 'h'}, {1, 2, 'h'}}, {1 * 8 + 2}},
        {"end of a pair, from the side", {{2, 1, 'h'}, {2, 2, 'h'}, {2, 4, 'h'}}, {2 * 8 + 4}},
        {"start of a pair, from the side", {{2, 0, 'h'}, {2, 2, 'h'}, {2, 3, 'h'}}, {2 * 8 + 0}},
        {"four around one gap: each pair calls the other two",
         {{2, 3, 'h'}, {2, 5, 'h'}, {1, 4, 'h'}, {3, 4, 'h'}},
         {1 * 8 + 4, 2 * 8 + 3, 2 * 8 + 5, 3 * 8 + 4}},
        {"column gap from the side", {{0, 7, 'h'}, {1, 7, 'h'}, {2, 6, 'h'}}, {2 * 8 + 6}},
        {"column end, from below", {{0, 0, 'h'}, {1, 0, 'h'}, {3, 0, 'h'}}, {3 * 8 + 0}},
        {"pair at the edge has no outside", {{7, 6, 'h'}, {7, 7, 'h'}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resume({.layout = with(noMoves(), c.cells)});
        EXPECT_EQ(board.findMoves(), !c.movable.empty());
        EXPECT_EQ(board.movableCells(), c.movable);
        // The text shows the number of movable pieces; the set holds a piece once even if it could
        // complete several lines.
        EXPECT_EQ(std::string(board.movesText()), std::to_string(c.movable.size()));
    }
}

TEST_F(PlayTest, FallingPiecesLandAndBounce) {
    resume({.layout = noMoves()});
    // The home of row 7 is 7 + 378 = 385, so these pieces start 85 pixels up.
    for (int c = 0; c < 8; ++c) board.piece(7, c).y = 300.0f;
    board.piece(0, 3).y = -200.0f;
    hooks.emitters.clear();
    // 400 steps of 16 ms are 6.4 seconds, long enough for the bounces to die out. Calling fallStep
    // directly keeps matching out of the test.
    for (int i = 0; i < 400; ++i) board.fallStep(16.0f);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // Exact equality matters here: landing has to put the piece on its home position and
            // clear its speed, since other tests take the two values being equal as the sign of
            // rest.
            EXPECT_EQ(board.piece(r, c).y, static_cast<float>(board.piece(r, c).homeY));
            EXPECT_EQ(board.piece(r, c).speed, 0.0f);
        }
    }
    EXPECT_FALSE(hooks.emitters.empty());
    for (const EmitterParams& e : hooks.emitters) {
        EXPECT_EQ(e.count, 20.0f);
        EXPECT_EQ(e.blue, 230);
    }
}

}  // namespace
