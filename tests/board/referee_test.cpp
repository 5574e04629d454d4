// The referee: the time bar, completing a level, the hint, and the end of a
// game with its high-score entry.
#include <algorithm>
#include <array>
#include <cstring>

#include "board/board_fixture.h"
#include "game/common/picture_numbers.h"
#include "game/persistence/records_table.h"
#include "game/persistence/game_key.h"
#include "game/persistence/player_name.h"
#include "game/persistence/records_info.h"
#include "support/case_name.h"

namespace {

using RefereeTest = BoardTest;

// A board with one move (at (3, 2)) and no line.
// A line of three ready to be eaten, and the move above still there after.
Layout lineAndMove() {
    // The line put in below spans columns 0 to 2, so eating it lowers everything above it in those
    // three columns by the same one row. Pieces there keep their places relative to one another.
    Layout rows = oneMove();
    rows[6][0] = rows[6][1] = rows[6][2] = 'i';
    return rows;
}

// The expected bars follow t / 3 + min(level, 30) x t / 15. Level 15 for 30 milliseconds takes 10
// + 30 = 40, and level 30 takes 10 + 60 = 70. Level 31 takes the same 70, so the drain stops
// growing at level 30, and level 90 for 3 milliseconds takes 1 + 6 = 7.
TEST_F(RefereeTest, TimeBarDrainsInModeOneByLevel) {
    struct Case {
        int level;
        float t;
        int start, expected;
    } cases[] = {
        {0, 30.0f, 25000, 24990},    // a third of the milliseconds
        {0, 1000.0f, 25000, 24667},  // 333 a second, the third carried
        {15, 30.0f, 25000, 24960},   // + level x t / 15
        {30, 30.0f, 25000, 24930},   // 7/3 per millisecond
        {31, 30.0f, 25000, 24930},  {90, 3.0f, 25000, 24993},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " t " << c.t);
        resume({.layout = oneMove(), .mode = 1, .level = c.level, .timeBar = c.start});
        board.update(c.t);
        EXPECT_EQ(board.timeBar(), c.expected);
    }
}

TEST_F(RefereeTest, TimeBarStandsStillOutsideModeOneAndBehindDialogs) {
    resume({.layout = oneMove(), .timeBar = 3000});
    frames(10, 100.0f);
    EXPECT_EQ(board.timeBar(), 3000);
    resume({.layout = oneMove(), .mode = 1, .timeBar = 3000});
    // The second half runs in mode 1, where ten frames of 100 milliseconds would take at least 333
    // from the bar. Only the open dialog can keep it at 3000.
    hooks.dialogOpen = true;
    frames(10, 100.0f);
    EXPECT_EQ(board.timeBar(), 3000);
}

// The goal the cases imply is 50000 + 5000 x level, held at 200000: level 4 gives 70000, and level
// 35 gives 200000 instead of 225000. A line of three adds 3000 at level 0, so 49500 would reach
// 52500 and is cut to 50000.
TEST_F(RefereeTest, EatingFillsTheBarUpToTheGoal) {
    struct Case {
        int level, start, expected;
    } cases[] = {{0, 0, 3000}, {0, 49500, 50000}, {4, 69000, 70000}, {35, 199999, 200000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        resume({.layout = lineAndMove(), .level = c.level, .timeBar = c.start});
        board.update(16.0f);
        EXPECT_EQ(board.timeBar(), c.expected);
        EXPECT_EQ(board.state(), PlayState::Playing);  // never in the frame that ate
    }
}

// Eating the line takes the bar from 49000 to the level 0 goal in the first frame, so from then on
// only the flying pieces hold the level back.
TEST_F(RefereeTest, LevelCompletesOnlyOnceNothingFliesAndNothingIsEaten) {
    resume({.layout = lineAndMove(), .timeBar = 49000});
    board.update(16.0f);
    ASSERT_EQ(board.timeBar(), 50000);
    ASSERT_FALSE(board.flyingPieces().empty());
    int frame = 0;
    while (board.state() == PlayState::Playing && frame++ < 1000) {
        // Read before the update, because the rule is about how the frame begins: the level may
        // complete only in a frame that started with nothing in the air.
        const bool flyingBefore = !board.flyingPieces().empty();
        board.update(16.0f);
        if (board.state() != PlayState::Playing) {
            EXPECT_FALSE(flyingBefore);
        }
    }
    ASSERT_EQ(board.state(), PlayState::LevelComplete);
    // More than 60 frames of 16 milliseconds means that about a second passed between the full bar
    // and the completed level.
    EXPECT_GT(frame, 60);  // the eaten pieces took their time to leave
    EXPECT_EQ(board.banner(1).picture, 91);
    EXPECT_EQ(hooks.sounds.back(), 2);
    for (int r = 0; r < 8; ++r) {
        // No piece is left standing: the frame that completes the level has already given all 64 a
        // speed of -100 or less.
        for (int c = 0; c < 8; ++c) EXPECT_LE(board.piece(r, c).speed, -100.0f);
    }

    // The banner settles, the pieces fly off, the next level is dealt.
    hooks.sounds.clear();
    // The counter starts again for each wait, so each loop has its own limit and a board that
    // never changes state fails the test instead of hanging it.
    frame = 0;
    while (board.state() == PlayState::LevelComplete && frame++ < 2000) board.update(16.0f);
    EXPECT_EQ(board.state(), PlayState::LevelStarting);
    EXPECT_EQ(board.level(), 1);
    // The text counts levels from one while level() counts from zero, so level 1 reads "2".
    EXPECT_EQ(std::string(board.levelText()), "2");
    EXPECT_EQ(board.timeBar(), 0);
    EXPECT_EQ(hooks.sounds, std::vector<int>{velmora::kSoundLevelBegin});
    frame = 0;
    while (board.state() == PlayState::LevelStarting && frame++ < 2000) board.update(16.0f);
    EXPECT_EQ(board.state(), PlayState::Playing);
}

// A hint takes 100 points and 5000 of the bar, each stopping at zero on its own: 500 and 20000
// become 400 and 15000, while 50 and 3000 both become 0. A score too low to pay in full does not
// prevent the hint.
TEST_F(RefereeTest, HintCostsAndFloors) {
    struct Case {
        int mode, score, bar;
        int scoreAfter, barAfter;
    } cases[] = {
        {0, 500, 20000, 400, 15000}, {0, 50, 3000, 0, 0},         {0, 100, 5000, 0, 0},
        {2, 1000, 0, 900, 0},        {1, 250, 20000, 150, 15000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.score << " " << c.bar);
        resume({.layout = oneMove(), .mode = c.mode, .score = c.score, .timeBar = c.bar});
        // A frame of no length lets the board look for its move while no time passes, so the mode
        // 1 case still has its full 20000 when the hint is paid for.
        board.update(0.0f);
        ASSERT_TRUE(board.hintAvailable());
        board.giveHint();
        EXPECT_EQ(board.score(), c.scoreAfter);
        EXPECT_EQ(board.timeBar(), c.barAfter);
        EXPECT_EQ(board.hintCooldown(), 10000.0f);
        EXPECT_TRUE(board.piece(3, 2).sparkling);
        // The move is still on the board, so it is the fresh cooldown that refuses a second hint.
        EXPECT_FALSE(board.hintAvailable());
    }
}

// In each case the third piece has to step into the gap beside or above the other two. For "up",
// (3, 2) moves to (2, 2) and joins (2, 0) and (2, 1), so cell is 3 * 8 + 2 = 26 and partner, the
// place it moves to, is 18.
TEST_F(RefereeTest, TheHintShowsBothPiecesOfItsMove) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> h;  // the three cells of the one move's kind
        int cell, partner;                  // row * 8 + column
    } cases[] = {
        {"up", {{2, 0}, {2, 1}, {3, 2}}, 3 * 8 + 2, 2 * 8 + 2},
        {"left", {{2, 0}, {2, 1}, {2, 3}}, 2 * 8 + 3, 2 * 8 + 2},
        {"down", {{3, 4}, {4, 4}, {1, 4}}, 1 * 8 + 4, 2 * 8 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout rows = noMoves();
        for (const auto& cell : c.h) rows[cell[0]][cell[1]] = 'h';
        resume({.layout = rows, .score = 500});
        board.update(0.0f);
        int cell = -1, partner = -1;
        // Finding the move is not enough to show it: hintShown stays false until giveHint has been
        // called.
        EXPECT_FALSE(board.hintShown(&cell, &partner));
        ASSERT_TRUE(board.giveHint());
        ASSERT_TRUE(board.hintShown(&cell, &partner));
        EXPECT_EQ(cell, c.cell);
        EXPECT_EQ(partner, c.partner);
        EXPECT_TRUE(board.piece(c.cell / 8, c.cell % 8).sparkling);
        EXPECT_TRUE(board.piece(c.partner / 8, c.partner % 8).sparkling);
        press(0, 7);  // any press ends the hint
        EXPECT_FALSE(board.hintShown(&cell, &partner));
    }
}

TEST_F(RefereeTest, EachLineTellsWhatItEarnedAndACascadeCountsItsPasses) {
    // Row 6's 'i' line is eaten; columns 0 to 2 drop a row, which brings
    // (5, 1) and (5, 2) down beside (6, 3): a second line, in the same cascade.
    Layout rows = noMoves();
    rows[6][0] = rows[6][1] = rows[6][2] = 'i';
    rows[5][1] = rows[5][2] = rows[6][3] = 'h';
    resume({.layout = rows, .level = 2, .score = 100});
    // The loop stops as soon as the second line is reported. The assertion after it asks for at
    // least two, since one frame may report more than one line.
    for (int frame = 0; frame < 400 && hooks.lines.size() < 2; ++frame) board.update(16.0f);
    ASSERT_GE(hooks.lines.size(), 2u);
    const RecordingHooks::Line& first = hooks.lines[0];
    EXPECT_EQ(first.points, 3 * 5 + 5 * 2);  // three pieces, and the pass's level bonus
    // The reported point is the middle of the line: three columns of 54 are 162 wide, so the
    // centre lies 81 from the left edge, and 27 is half a row.
    EXPECT_FLOAT_EQ(first.x, CGameBoard::kLeft + 81.0f);
    EXPECT_FLOAT_EQ(first.y, CGameBoard::kTop + 6 * 54 + 27.0f);
    EXPECT_EQ(first.cascade, 1);
    EXPECT_EQ(hooks.lines[1].cascade, 2);
    EXPECT_FLOAT_EQ(hooks.lines[1].y, CGameBoard::kTop + 6 * 54 + 27.0f);
    // The cascade is left to run out before the sums are compared. Pieces that drop in may form
    // more lines, which is why the checks add up whatever was reported and take 2 only as the
    // least cascade.
    for (int frame = 0; frame < 600; ++frame) board.update(16.0f);
    int earned = 0;
    for (const RecordingHooks::Line& line : hooks.lines) earned += line.points;
    EXPECT_EQ(board.score() - 100, earned) << "the lines tell every point scored";
    EXPECT_GE(board.bestCascade(), 2);
}

// Of the 10000 milliseconds, the first ten frames use 5000. The ten behind the dialog must use
// none, or the hint would be back already. The last eleven give 5500, which is more than the 5000
// remaining.
TEST_F(RefereeTest, HintCooldownRunsDownOnlyInPlay) {
    resume({.layout = oneMove(), .score = 500, .timeBar = 20000});
    board.update(0.0f);
    board.giveHint();
    frames(10, 500.0f);
    EXPECT_FALSE(board.hintAvailable());
    hooks.dialogOpen = true;
    frames(10, 500.0f);
    EXPECT_FALSE(board.hintAvailable());
    hooks.dialogOpen = false;
    frames(11, 500.0f);
    EXPECT_TRUE(board.hintAvailable());
    EXPECT_FALSE(board.piece(3, 2).sparkling);  // the sparkle ended after ten seconds
}

// In mode 1 the bar has to be above 10000, not equal to it, so a hint's price of 5000 can never
// end a timed game. Modes 0 and 2 ignore the bar, and even an empty one leaves the hint available.
TEST_F(RefereeTest, HintAvailability) {
    struct Case {
        const char* what;
        int mode, bar;
        bool available;
    } cases[] = {
        {"mode 1 at 10000", 1, 10000, false},
        {"mode 1 just above", 1, 10001, true},
        {"mode 1 low", 1, 500, false},
        {"mode 0 with an empty bar", 0, 0, true},
        {"mode 2 with an empty bar", 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resume({.layout = oneMove(), .mode = c.mode, .timeBar = c.bar});
        board.update(0.0f);
        EXPECT_EQ(board.hintAvailable(), c.available);
        // giveHint checks availability itself and returns whether a hint was given, so a caller
        // need not ask first.
        EXPECT_EQ(board.giveHint(), c.available);
    }
}

TEST_F(RefereeTest, NoHintWhileASwapRuns) {
    resume({.layout = oneMove(), .score = 500});
    board.update(0.0f);
    // Two presses on neighbouring pieces start a swap, and a single 16 millisecond frame leaves it
    // still running.
    press(0, 0);
    press(0, 1);
    board.update(16.0f);
    EXPECT_FALSE(board.hintAvailable());
    board.giveHint();
    // A refused hint costs nothing.
    EXPECT_EQ(board.score(), 500);
}

struct EndCase {
    const char* what;
    int mode, score, bar;
    velmora::DialogSlot dialog;
    // True whenever the score enters the table, not only for first place: the first case below is
    // a record at rank 1.
    bool newRecord;
    int rank;  // index in the table, -1 when not entered
};

class GameEnd : public BoardTest, public testing::WithParamInterface<EndCase> {};

TEST_P(GameEnd, EntersTheScoreAndOpensTheRightDialogs) {
    const EndCase& c = GetParam();
    // The name must be stored before the game ends, because the entry is made in the very frame
    // that ends it and takes the name from the store.
    ASSERT_TRUE(velmora::writePlayerName("Ann", temp.store()));
    // The expected dialog picks the board. The time-over cases keep a move, so only the bar can
    // end them, while the others have no move at all.
    resume({.layout = c.dialog == velmora::kNoMovesSlot ? noMoves() : oneMove(),
            .mode = c.mode,
            .score = c.score,
            .timeBar = c.bar});
    // Saved first, so that the later check for no saved game shows that the ending removed one.
    board.saveGame();
    ASSERT_TRUE(board.hasSavedGame());

    board.update(16.0f);
    EXPECT_EQ(board.state(), PlayState::GameOver);
    EXPECT_EQ(hooks.dialogs, std::vector<int>{c.dialog});
    EXPECT_STREQ(board.movesText(), "") << "a game over has no moves to count";
    EXPECT_EQ(board.newRecord(), c.newRecord);
    EXPECT_FALSE(board.hasSavedGame());
    EXPECT_FALSE(board.isGameRunning());

    // The table is loaded from the store and not asked of the board, so this checks what was
    // really written.
    RecordsTable table;
    table.loadRecords(temp.store(), c.mode);
    EXPECT_EQ(table.newest, c.rank);
    // A rank of -1 means no entry and must not be used as an index.
    if (c.rank >= 0) {
        EXPECT_EQ(table.entries[c.rank].score, c.score);
        EXPECT_STREQ(table.entries[c.rank].name, "Ann");
    }

    // Confirming the dialog sends the pieces off; then the records or the menu.
    EXPECT_TRUE(board.startGameOverFall());
    // The board learns about dialogs through its hooks, so the test closes this one by hand before
    // it runs the fall.
    hooks.dialogOpen = false;
    EXPECT_EQ(board.state(), PlayState::GameLost);
    int frame = 0;
    while (board.state() == PlayState::GameLost && frame++ < 2000) board.update(16.0f);
    // GameOver is reached twice, before the fall and after it, so the state alone does not tell
    // which of the two it is.
    EXPECT_EQ(board.state(), PlayState::GameOver);
    // A moment on the finished board first, "New record!" dropping in for a
    // record; then the records or the menu.
    EXPECT_TRUE(board.finished());
    EXPECT_TRUE(board.endMomentRunning());
    // No further dialog has opened yet: the last one is still the one that announced the end.
    EXPECT_EQ(hooks.dialogs.back(), c.dialog);
    EXPECT_EQ(board.banner(1).picture == velmora::picture::kNewRecordBanner, c.newRecord);
    while (board.endMomentRunning() && frame++ < 4000) board.update(16.0f);
    EXPECT_EQ(hooks.dialogs.back(), c.newRecord ? velmora::kRecordsSlot : velmora::kMainMenuSlot);
    // The record flag is spent once the records have been opened, while finished() holds until
    // startNewGame.
    EXPECT_FALSE(board.newRecord());
    EXPECT_TRUE(board.finished()) << "until the next game starts";
    board.startNewGame(velmora::modeOfNumber(c.mode));
    EXPECT_FALSE(board.finished());
}

// A score of 10 makes no record, so the press leads straight to the main menu. Without it the
// moment would run out by itself.
TEST_F(RefereeTest, APressOnTheBoardEndsTheMomentAfterAGame) {
    resume({.layout = noMoves(), .score = 10});
    board.update(16.0f);
    ASSERT_TRUE(board.startGameOverFall());
    hooks.dialogOpen = false;
    for (int frame = 0; board.state() == PlayState::GameLost && frame < 2000; ++frame)
        board.update(16.0f);
    ASSERT_TRUE(board.endMomentRunning());
    press(7, 7);
    EXPECT_FALSE(board.endMomentRunning());
    EXPECT_EQ(hooks.dialogs.back(), velmora::kMainMenuSlot);
}

// The first two cases have an empty bar as well, yet they end for want of a move: the bar ends a
// game only in mode 1, at zero or below.
INSTANTIATE_TEST_SUITE_P(
    Referee, GameEnd,
    testing::Values(EndCase{"no moves, a record", 0, 1150, 0, velmora::kNoMovesSlot, true, 1},
                    EndCase{"no moves, too low", 2, 50, 0, velmora::kNoMovesSlot, false, -1},
                    EndCase{"time over, a record", 1, 5000, 0, velmora::kTimeOverSlot, true, 0},
                    EndCase{"time over below zero", 1, 10, -30, velmora::kTimeOverSlot, false, -1}),
    velmora::test::NamedByWhat());

// With the game still in play the call returns false and changes no state.
TEST_F(RefereeTest, GameOverFallOnlyFromGameOver) {
    resume({.layout = oneMove()});
    EXPECT_FALSE(board.startGameOverFall());
    EXPECT_EQ(board.state(), PlayState::Playing);
}

TEST_F(RefereeTest, NoEndingWhileEatenPiecesFly) {
    // The only line leaves no move behind, but the end waits for the pieces.
    Layout rows = noMoves();
    rows[6][0] = rows[6][1] = rows[6][2] = 'i';
    resume({.layout = rows, .mode = 1, .timeBar = 200});
    board.update(16.0f);
    ASSERT_FALSE(board.flyingPieces().empty());
    const int bar = board.timeBar();
    int frame = 0;
    while (!board.flyingPieces().empty() && frame++ < 1000) {
        board.update(16.0f);
        // Asked again after the update, because the frame in which the last piece leaves may
        // itself end the game.
        if (!board.flyingPieces().empty()) {
            EXPECT_EQ(board.state(), PlayState::Playing);
            EXPECT_TRUE(hooks.dialogs.empty());
        }
    }
    // At level 0 a third of the milliseconds is drained, so 1000 leaves room for about three
    // seconds of flight.
    EXPECT_GE(board.timeBar(), bar - 1000);  // hardly drained while they flew
}

}  // namespace

namespace {

// The game's end changes two stored values, the records and the saved game. Were they written
// separately, a failure between them could keep a finished game resumable after its score was
// entered.
TEST_F(RefereeTest, AGameEndIsOneWriteThatLandsWholeOrNotAtAll) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the write fails" : "the write lands");
        TempStore other;
        CGameBoard b(&hooks, &other.store());
        ASSERT_TRUE(
            writeSavedGame(savedGameOf({.layout = noMoves(), .score = 1150}), other.store()));
        b.continueSavedGame();
        int replaced = 0;
        // Installed after the starting save is written, so the count covers only the replacements
        // made by the game's end. Returning false makes that step fail.
        other.store().setStepHook([&](velmora::StoreStep step) {
            if (step != velmora::StoreStep::Replace) return true;
            ++replaced;
            return !fails;
        });
        b.update(16.0f);
        // Removed before the store is read again, and before the locals it refers to go out of
        // scope.
        other.store().setStepHook(nullptr);
        ASSERT_EQ(b.state(), PlayState::GameOver);
        EXPECT_EQ(replaced, 1) << "records and the cleared game in one replacement";
        RecordsTable table;
        EXPECT_EQ(velmora::readRecordsInfo(table, other.store(),
                                           velmora::modeNumber(velmora::GameMode::Untimed)),
                  !fails);
        EXPECT_EQ(savedGameStored(other.store()), fails) << "both values or neither";
        // Holds even when the write failed and the old game is still in the store: the board
        // remembers that this game is over.
        EXPECT_FALSE(b.hasSavedGame()) << "the finished game is not offered again";
    }
}

}  // namespace
