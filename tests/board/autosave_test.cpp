// The running game is saved as soon as the board rests after a move, a hint
// or a new level, so that a crash loses at most the move in flight; clears
// and explicit saves always come after it.
#include "board/board_fixture.h"

namespace {

using AutosaveTest = BoardTest;

SavedGame stored(const velmora::CSettingsStore& store) {
    SavedGame game;
    EXPECT_TRUE(readSavedGame(game, store));
    return game;
}

bool allRest(const CGameBoard& b) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (std::fabs(b.piece(r, c).y - static_cast<float>(b.piece(r, c).homeY)) > 0.5f)
                return false;
        }
    }
    return true;
}

TEST_F(AutosaveTest, AMoveIsSavedAsSoonAsItIsEatenWithThePiecesWhereTheyWillRest) {
    // A second move further down keeps the game going after the first.
    Layout rows = oneMove();
    rows[6][0] = rows[6][1] = rows[7][2] = 'i';
    resume({.layout = rows, .mode = 2});
    press(3, 2);
    press(2, 2);
    for (int i = 0; i < 400 && board.score() == 10; ++i) {
        board.update(16.0f);
        board.flushSaves();
        if (board.score() == 10) {
            ASSERT_EQ(stored(temp.store()).score, 10) << "nothing new before the eat";
        }
    }
    ASSERT_GT(board.score(), 10);
    const SavedGame game = stored(temp.store());
    EXPECT_EQ(game.score, board.score());
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(game.cells[i].picture, board.piece(i / 8, i % 8).picture) << i;
    EXPECT_FALSE(allRest(board)) << "saved while the new pieces fall in";
}

TEST_F(AutosaveTest, AHintIsSaved) {
    resume({.layout = oneMove(), .score = 500});
    board.update(16.0f);
    board.giveHint();
    board.update(16.0f);
    board.flushSaves();
    EXPECT_EQ(stored(temp.store()).score, 400);
}

TEST_F(AutosaveTest, AHintThatBringsTheScoreToZeroIsSaved) {
    // Continue must not give back the points and the bar the hint cost.
    resume({.layout = oneMove(), .score = 60, .timeBar = 20000});
    board.update(16.0f);
    board.giveHint();
    ASSERT_EQ(board.score(), 0);
    board.update(16.0f);
    board.flushSaves();
    const SavedGame game = stored(temp.store());
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.timeBar, board.timeBar());
    EXPECT_GT(game.hintCooldown, 0.0f);
}

TEST_F(AutosaveTest, AClearOrAnExplicitSaveComesAfterAWaitingAutosave) {
    resume({.layout = oneMove(), .score = 500});
    board.update(16.0f);
    board.giveHint();
    board.update(16.0f);  // the save is handed to the worker
    board.clearSavedGame();
    board.flushSaves();
    EXPECT_FALSE(board.hasSavedGame());
    EXPECT_FALSE(savedGameStored(temp.store()));
}

TEST_F(AutosaveTest, AGameWhoseClearFailedIsNotOfferedAgain) {
    resume({.layout = oneMove(), .score = 500});
    board.saveGame();
    temp.store().setBeforeReplaceHook([](const std::string&) { return false; });
    board.clearSavedGame();
    temp.store().setBeforeReplaceHook(nullptr);
    ASSERT_TRUE(savedGameStored(temp.store())) << "the clear did not reach the disk";
    EXPECT_FALSE(board.hasSavedGame());
    board.saveGame();
    EXPECT_TRUE(board.hasSavedGame()) << "a game saved since counts again";
}

}  // namespace
