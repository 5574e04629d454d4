// What the presented frame shows of the board: the background, the pieces
// at their cells, hidden faces, hover and selection frames, the time bar.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace play_test {
namespace {

// Each picture has a single colour, so the two opposite corners of a 54 pixel cell, at offsets 0
// and 53, show that the piece is in place and reaches both ends.
TEST_F(PlayScreenTest, EveryPieceFillsItsCellOfTheBoard) {
    const Layout layout = oneMove();
    resume({.layout = layout});
    frame();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const std::uint32_t want = pictureColour(pictureOf(layout[row][column]));
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << column);
            EXPECT_EQ(shown(cellX(column), cellY(row)), want);
            EXPECT_EQ(shown(cellX(column) + 53, cellY(row) + 53), want);
        }
    }
    // Around the cells lies the board background, drawn from x 170.
    EXPECT_EQ(shown(170, 3), pictureColour(118));
    // These are the first pixels outside the cells: one left of column 0, then cellX(8) just right
    // of column 7 and cellY(8) just below row 7.
    EXPECT_EQ(shown(cellX(0) - 1, cellY(0)), pictureColour(118));
    EXPECT_EQ(shown(cellX(8), cellY(0)), pictureColour(118));
    EXPECT_EQ(shown(cellX(0), cellY(8)), pictureColour(118));
    EXPECT_NE(shown(169, 3), pictureColour(118));
    EXPECT_EQ(shown(36, 290), pictureColour(150));
}

TEST_F(PlayScreenTest, AHiddenPieceShowsItsFaceUntilHoveredOrSelected) {
    Layout layout = oneMove();
    // A capital letter deals the same piece hidden. Here the letter is 'a' + (2 * 3 + 2) % 7,
    // which is 'b', and it becomes 'B'.
    layout[2][2] = static_cast<char>(layout[2][2] - 'a' + 'A');
    const int real = pictureOf(layout[2][2]);
    resume({.layout = layout});
    frame();
    // The centre of the cell is read because the overlay frames are transparent there; offset 1
    // falls on their 4 pixel border.
    EXPECT_EQ(shown(cellX(2) + 27, cellY(2) + 27), pictureColour(CPiece::kHiddenFace));

    pointAtCell(2, 2);
    frame();
    EXPECT_EQ(shown(cellX(2) + 27, cellY(2) + 27), pictureColour(real));

    clickCell(2, 2);
    // clickCell sends messages but leaves the platform's cursor where it was. Moving it off the
    // piece ends the hover, so only the selection can keep the face revealed.
    platform.setCursor(0, 0);
    frame();
    EXPECT_EQ(shown(cellX(2) + 27, cellY(2) + 27), pictureColour(real));
    EXPECT_EQ(shown(cellX(2) + 1, cellY(2) + 1), pictureColour(135));
}

TEST_F(PlayScreenTest, TheHoverFrameFollowsTheCursorAndTurnsAfter120Milliseconds) {
    const Layout layout = oneMove();
    resume({.layout = layout});
    const int piece = pictureOf(layout[3][4]);
    frame();  // a restored piece rests from its second frame on
    pointAtCell(3, 4);
    frame();
    // The ring's border shows the frame, its transparent middle the piece.
    EXPECT_EQ(shown(cellX(4) + 1, cellY(3) + 1), pictureColour(132));
    EXPECT_EQ(shown(cellX(4) + 27, cellY(3) + 27), pictureColour(piece));
    // The neighbour has no frame.
    EXPECT_EQ(shown(cellX(5) + 1, cellY(3) + 1), pictureColour(pictureOf(layout[3][5])));

    // Frames 0, 1, 2, 1: each turns once more than 120 ms have gathered,
    // and shows from the next frame on.
    const int expected[] = {132, 132, 133, 133, 134, 134, 133};
    // Two steps of 61 ms gather 122, just over the limit, so the ring turns in every second step.
    // The second step still shows 132 and the third is the first to show 133.
    for (int want : expected) {
        frame(61.0f);
        EXPECT_EQ(shown(cellX(4) + 1, cellY(3) + 1), pictureColour(want));
    }

    pointAtCell(3, 5);
    frame();
    EXPECT_EQ(shown(cellX(4) + 1, cellY(3) + 1), pictureColour(piece));
    // The new cell starts with the first frame, although the ring on the old cell had already
    // moved on to 133.
    EXPECT_EQ(shown(cellX(5) + 1, cellY(3) + 1), pictureColour(132));
}

TEST_F(PlayScreenTest, LeavingTheBoardClearsTheHoverButKeepsTheSelection) {
    const Layout layout = oneMove();
    resume({.layout = layout});
    frame();
    clickCell(1, 1);
    pointAtCell(4, 4);
    frame();
    EXPECT_EQ(shown(cellX(1) + 1, cellY(1) + 1), pictureColour(135));
    EXPECT_EQ(shown(cellX(4) + 1, cellY(4) + 1), pictureColour(132));

    // This point is to the right of the eighth column, so no cell is under the cursor.
    platform.setCursor(620, 200);
    frame();
    EXPECT_EQ(shown(cellX(1) + 1, cellY(1) + 1), pictureColour(135));
    EXPECT_EQ(shown(cellX(4) + 1, cellY(4) + 1), pictureColour(pictureOf(layout[4][4])));
    EXPECT_EQ(board().piece(1, 1).getState(), CPiece::Selected);
}

TEST_F(PlayScreenTest, TheHintSparkleIsDrawnOverAMovablePiece) {
    resume({.layout = oneMove()});
    frame();
    board().giveHint();
    frame();
    int sparkling = 0;
    for (int cell = 0; cell < 64; ++cell) {
        // The cell number splits into row and column: cell 10 is row 1, column 2.
        if (!board().piece(cell / 8, cell % 8).sparkling) continue;
        ++sparkling;
        EXPECT_EQ(shown(cellX(cell % 8) + 1, cellY(cell / 8) + 1), pictureColour(136));
    }
    // Without this the test would pass with no piece sparkling, as the loop would then check
    // nothing.
    EXPECT_GT(sparkling, 0);
}

struct TimeBarCase {
    const char* name;
    int timeBar;
    // The division drops the fraction: 115 x 432 is 49680, which gives 0, while 116 x 432 is
    // 50112, which gives 1.
    int shownWidth;  // 432 x bar / 50000, the goal of the first level
};

class TimeBarTest : public PlayScreenTest, public testing::WithParamInterface<TimeBarCase> {};

TEST_P(TimeBarTest, ShowsTheLeftPartOfItsPictureInProportion) {
    resume({.layout = oneMove(), .timeBar = GetParam().timeBar});
    frame();
    const int w = GetParam().shownWidth;
    // Every column is checked, so a gap in the bar or a single column too many fails the test and
    // is named in the message.
    for (int x = 184; x < 184 + 432; x += 1) {
        const bool inBar = x < 184 + w;
        ASSERT_EQ(shown(x, 447) == pictureColour(112), inBar) << "x " << x;
    }
    // The picture is 20 rows high and starts at y 447, so 446 is the row above it and 467 the
    // first row below.
    EXPECT_EQ(shown(184, 446) == pictureColour(112), false);
    EXPECT_EQ(shown(184, 467) == pictureColour(112), false);
}

// The case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Lengths, TimeBarTest,
                         testing::Values(TimeBarCase{"empty", 0, 0},
                                         TimeBarCase{"roundsDownToNothing", 115, 0},
                                         TimeBarCase{"oneColumn", 116, 1},
                                         TimeBarCase{"half", 25000, 216},
                                         TimeBarCase{"full", 50000, 432}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScreenTest, ThePanelLabelsShowTheLevelAndTheMoves) {
    resume({.layout = oneMove(), .level = 4});
    frame();
    // Levels are counted from 0 in the game and from 1 on the label, so level 4 reads as 5.
    EXPECT_STREQ(view().levelLabel()->getText(QF_ATTR_TEXT), "5");
    EXPECT_STREQ(view().movesLabel()->getText(QF_ATTR_TEXT), board().movesText());
    // The board has one move, so a "0" here would mean that the moves had not been counted, even
    // if label and board agreed.
    EXPECT_STRNE(board().movesText(), "0");
}

}  // namespace
}  // namespace play_test
