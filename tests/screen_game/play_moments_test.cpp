// What the board shows beyond the pieces, on the presented frame: the
// hint's arrow between the two pieces of its move, and a finished game's
// card until the next game starts.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace play_test {
namespace {

using PlayMomentsTest = PlayScreenTest;

TEST_F(PlayMomentsTest, TheHintsArrowStandsOnTheEdgeOfItsTwoPieces) {
    resume({.layout = oneMove(), .score = 500});
    frames(2);
    // The one move: (7, 3) to the left, onto (7, 2).
    const int edgeX = cellX(3), middleY = cellY(7) + 27;
    EXPECT_NE(shown(edgeX, middleY), pictureColour(272));
    ASSERT_TRUE(board().giveHint());
    frame();
    EXPECT_EQ(shown(edgeX, middleY), pictureColour(272));
    EXPECT_EQ(shown(edgeX - 20, middleY), pictureColour(272));
    clickCell(0, 0);  // a press ends the hint
    frame();
    EXPECT_NE(shown(edgeX, middleY), pictureColour(272));
}

TEST_F(PlayMomentsTest, AFinishedGameShowsItsCardUntilTheNextGame) {
    resume({.layout = noMoves(), .score = 1150});
    frame();  // no move: the game ends
    ASSERT_EQ(board().state(), PlayState::GameOver);
    ASSERT_TRUE(board().startGameOverFall());
    for (int i = 0; i < 2000 && !board().finished(); ++i) frame();
    ASSERT_TRUE(board().finished());
    frame();
    EXPECT_EQ(shown(260, 250), pictureColour(275));
    EXPECT_EQ(shown(540, 290), pictureColour(275));
    board().startNewGame(velmora::GameMode::Untimed);
    frame();
    EXPECT_NE(shown(260, 250), pictureColour(275));
}

}  // namespace
}  // namespace play_test
