// The saved game: its layout, when it is written, what counts as one, and
// the two ways it is resumed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "board/board_fixture.h"
#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"

namespace {

using SavingTest = BoardTest;

// Returns the stored "Data" value cut to its real length. A value that cannot be read and one of
// no length both come back empty. The buffer is far larger than a saved game, so a value that is
// too long shows up by its size.
std::vector<std::uint8_t> storedData(const velmora::CSettingsStore& store) {
    std::vector<std::uint8_t> bytes(4096);
    std::size_t size = 0;
    if (velmora::openGameKey(store)->query("Data", bytes.data(), bytes.size(), nullptr, &size) !=
        velmora::QueryResult::Ok) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

// Each of the 64 cells takes 8 bytes, with the picture in the first four and the revealed flag in
// the fifth, which fills 512 bytes. Mode, state, score, time bar, hint cooldown and level follow,
// four bytes each, making 536. Other games already saved depend on these offsets.
TEST_F(SavingTest, LayoutIs536LittleEndianBytes) {
    Layout rows = noMoves();
    rows[0][1] = 'L';  // hidden kind 11
    resume({.layout = rows, .mode = 2, .level = 7, .score = 12345, .timeBar = 4321});
    board.saveGame();
    const std::vector<std::uint8_t> b = storedData(temp.store());
    ASSERT_EQ(b.size(), 536u);
    EXPECT_EQ(velmora::loadI32(&b[0]), 119);
    EXPECT_EQ(b[4], 1);
    // Pictures count up from 119, so kind 11 is 119 + 11 = 130. The capital letter only clears the
    // flag at byte 12, and the picture is stored as for a revealed piece.
    EXPECT_EQ(velmora::loadI32(&b[8]), 130);
    EXPECT_EQ(b[12], 0);
    // The last cell starts at 8 * 63 = 504, right before the mode at 512.
    EXPECT_EQ(velmora::loadI32(&b[8 * 63]), pictureOf(rows[7][7]));
    EXPECT_EQ(velmora::loadI32(&b[512]), 2);
    EXPECT_EQ(velmora::loadI32(&b[516]), 0);
    EXPECT_EQ(velmora::loadI32(&b[520]), 12345);
    EXPECT_EQ(velmora::loadI32(&b[524]), 4321);
    EXPECT_EQ(velmora::loadF32(&b[528]), 0.0f);
    EXPECT_EQ(velmora::loadI32(&b[532]), 7);
}

TEST_F(SavingTest, WhatIsWritten) {
    struct Case {
        const char* what;
        PlayState state;  // reached as described below
        int score;
        bool written;
    } cases[] = {
        {"playing with a score", PlayState::Playing, 10, true},
        {"playing with no score", PlayState::Playing, 0, true},  // 0 is a score too
        {"level starting", PlayState::LevelStarting, 10, true},
        {"game over", PlayState::GameOver, 10, false},
        {"game lost, pieces falling", PlayState::GameLost, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore other;
        CGameBoard b(&hooks, &other.store());
        // A stored state of 1 makes the board deal the level again, which is how this case reaches
        // LevelStarting. With 0 the board is in play at once.
        const int savedState = c.state == PlayState::LevelStarting ? 1 : 0;
        ASSERT_TRUE(writeSavedGame(
            savedGameOf({.layout = noMoves(), .level = 3, .score = c.score, .state = savedState}),
            other.store()));
        b.continueSavedGame();
        if (c.state == PlayState::GameOver || c.state == PlayState::GameLost) {
            b.update(16.0f);  // no moves: the game ends
            ASSERT_EQ(b.state(), PlayState::GameOver);
        }
        // The fall can only be started from GameOver, so this case passes through that state
        // first.
        if (c.state == PlayState::GameLost) {
            ASSERT_TRUE(b.startGameOverFall());
        }
        ASSERT_EQ(b.state(), c.state);
        // Start from no stored value at all.
        ASSERT_TRUE(velmora::openGameKey(other.store())->set("Data", velmora::kRegBinary, "", 0));
        b.saveGame();
        // The value was emptied just before, so a size of 0 shows that saveGame left it alone.
        EXPECT_EQ(storedData(other.store()).size(), c.written ? 536u : 0u);
    }
}

// The three starts lie on both sides of the limit: 2000000000 - 5 + 15 gives 2000000010 in full,
// kMaxScore - 1 gains only the one point that fits, and kMaxScore stays as it is.
TEST_F(SavingTest, AScoreThatReachesItsLimitIsSavedAndResumed) {
    // The board stops the score at its limit, and the writer and the reader
    // take every score it can reach: one move from a high score used to make
    // every later save fail.
    struct Case {
        const char* what;
        std::int32_t before, after;  // the move eats a line of three: 15 points
    } cases[] = {
        {"past two thousand million", 2000000000 - 5, 2000000010},
        {"up to the limit", kMaxScore - 1, kMaxScore},
        {"at the limit", kMaxScore, kMaxScore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resume({.layout = oneMove(), .score = c.before});
        press(3, 2);
        // Cleared between the two presses, so that a sound from the selection or from before
        // cannot be taken for the eating sound.
        hooks.sounds.clear();
        press(2, 2);
        // Saved as soon as the line is eaten (its sound): the board left has no move.
        const auto eaten = [&] {
            return std::count(hooks.sounds.begin(), hooks.sounds.end(), 1) > 0;
        };
        // Stops in the frame that eats the line. Running on could add points from further lines,
        // or end the game, and a finished game is not saved.
        for (int frame = 0; frame < 200 && !eaten(); ++frame) frames(1);
        ASSERT_TRUE(eaten());
        ASSERT_EQ(board.score(), c.after);
        board.saveGame();
        // The next line reads the store directly, so any save still waiting has to be written out
        // first.
        board.flushSaves();
        const std::vector<std::uint8_t> b = storedData(temp.store());
        ASSERT_EQ(b.size(), 536u);
        EXPECT_EQ(velmora::loadI32(&b[520]), c.after);
        // A second board on the same store shows that the reader accepts the score too, with
        // nothing carried over in memory.
        CGameBoard again(&hooks, &temp.store());
        again.continueSavedGame();
        EXPECT_EQ(again.score(), c.after);
    }
}

// Starting or restarting a game must not cost the player the older save. Even an explicit saveGame
// leaves it in place here, although the state is not the reason: a resumed game in LevelStarting
// is written, as WhatIsWritten shows.
TEST_F(SavingTest, NewGameWritesNothingAndKeepsTheOldSave) {
    ASSERT_TRUE(writeSavedGame(
        savedGameOf({.layout = noMoves(), .mode = 1, .level = 4, .score = 999}), temp.store()));
    const std::vector<std::uint8_t> before = storedData(temp.store());
    board.startNewGame(velmora::GameMode::Untimed);
    EXPECT_EQ(storedData(temp.store()), before);
    board.restartGame();
    board.saveGame();
    EXPECT_EQ(storedData(temp.store()), before);
}

// The value is kept but cut to four zero bytes. That is not the length of a saved game, so the
// board reports none, and continuing falls back to a new game in mode 0.
TEST_F(SavingTest, ClearingWritesFourZeroBytes) {
    ASSERT_TRUE(writeSavedGame(savedGameOf({.layout = noMoves()}), temp.store()));
    EXPECT_TRUE(board.hasSavedGame());
    board.clearSavedGame();
    EXPECT_EQ(storedData(temp.store()), std::vector<std::uint8_t>(4, 0));
    EXPECT_FALSE(board.hasSavedGame());
    board.continueSavedGame();
    EXPECT_EQ(board.mode(), velmora::GameMode::Untimed);
    EXPECT_EQ(board.state(), PlayState::LevelStarting);
}

// Asking must have no side effect: on an empty store the check may not leave a file behind.
TEST_F(SavingTest, HasSavedGameCreatesNothing) {
    EXPECT_FALSE(board.hasSavedGame());
    EXPECT_FALSE(std::filesystem::exists(temp.hive()));
}

// A game stored with state 0 comes back exactly as it was, and everything is checked before the
// first update, since a frame would already move the pieces slightly and run the cooldown down.
TEST_F(SavingTest, RestoreOfASettledGame) {
    Layout rows = noMoves();
    // These three give the board its one move: (3, 2) goes up to (2, 2) and completes the row,
    // hence the movable cell 3 * 8 + 2 = 26.
    rows[2][0] = rows[2][1] = rows[3][2] = 'h';
    rows[5][5] = 'B';
    SavedGame g =
        savedGameOf({.layout = rows, .mode = 2, .level = 6, .score = 777, .timeBar = 33000});
    g.hintCooldown = 2500.0f;
    ASSERT_TRUE(writeSavedGame(g, temp.store()));
    board.continueSavedGame();
    EXPECT_EQ(board.state(), PlayState::Playing);
    EXPECT_TRUE(board.inPlay());
    EXPECT_EQ(board.mode(), velmora::GameMode::HiddenPieces);
    EXPECT_EQ(board.level(), 6);
    EXPECT_EQ(board.score(), 777);
    EXPECT_EQ(board.timeBar(), 33000);
    EXPECT_EQ(board.hintCooldown(), 2500.0f);
    EXPECT_EQ(std::string(board.levelText()), "7");
    EXPECT_EQ(board.kindList(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(board.movableCells(), (std::set<int>{3 * 8 + 2}));
    for (int r = 0; r < 8; ++r) {
        // The board reports a hidden piece by its real picture, so the capital 'B' has to be
        // lowered before the rows are compared. Whether it is hidden is checked separately through
        // revealed.
        EXPECT_EQ(pictures(r), [&] {
            std::string s = rows[r];
            for (char& ch : s) ch = static_cast<char>(std::tolower(ch));
            return s;
        }());
        for (int c = 0; c < 8; ++c) {
            const CPiece& p = board.piece(r, c);
            // The pieces stand at rest on their cells and do not fall in: (5, 5) is at x = 184 +
            // 270 = 454 and y = 7 + 270 = 277.
            EXPECT_EQ(p.y, static_cast<float>(7 + 54 * r));
            EXPECT_EQ(p.x, static_cast<float>(184 + 54 * c));
            EXPECT_EQ(p.revealed, !(r == 5 && c == 5));
        }
    }
    // A settled game resumes silently and without the level banner, unlike one that is dealt
    // again.
    EXPECT_TRUE(hooks.sounds.empty());
    EXPECT_EQ(board.banner(0).picture, -1);
}

// States 1 and 2 were saved between levels, so the stored pieces, bar and cooldown are dropped,
// while mode, level and score are kept. In mode 1 the bar starts at half the goal: level 5 needs
// 50000 + 5 x 5000 = 75000, which gives 37500. In mode 0 it starts at 0.
TEST_F(SavingTest, RestoreOfAnUnsettledGameDealsTheLevelAfresh) {
    for (int state : {1, 2}) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "state " << state << " mode " << mode);
            hooks.sounds.clear();
            SavedGame g = savedGameOf({.layout = noMoves(),
                                       .mode = mode,
                                       .level = 5,
                                       .score = 4242,
                                       .timeBar = 60000,
                                       .state = state});
            g.hintCooldown = 5000.0f;
            ASSERT_TRUE(writeSavedGame(g, temp.store()));
            board.continueSavedGame();
            EXPECT_EQ(board.state(), PlayState::LevelStarting);
            EXPECT_EQ(board.level(), 5);
            EXPECT_EQ(board.score(), 4242);
            EXPECT_EQ(velmora::modeNumber(board.mode()), mode);
            EXPECT_EQ(board.timeBar(), mode == 1 ? 37500 : 0);
            EXPECT_EQ(board.hintCooldown(), 0.0f);
            EXPECT_EQ(board.banner(0).picture, 90);
            EXPECT_EQ(hooks.sounds, std::vector<int>{velmora::kSoundLevelBegin});
            EXPECT_LT(board.piece(7, 7).y, 0.0f);  // falling in from above
        }
    }
}

// Each case spoils one thing in an otherwise good save, so a single bad field must reject the
// whole game. Many values lie just past the edge of what is accepted: pictures run from 119 to
// 130, modes from 0 to 2, and states from 0 to 2.
TEST_F(SavingTest, BadSavedGamesStartANewGameInModeZero) {
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        int offset;  // -1: change the size instead
        std::int32_t value;
        float floatValue;
        std::size_t size;
        std::uint32_t type;
    } cases[] = {
        {"one byte short", -1, 0, 0, 535, velmora::kRegBinary},
        {"one byte long", -1, 0, 0, 537, velmora::kRegBinary},
        {"not binary", -1, 0, 0, 536, velmora::kRegString},
        {"picture 118", 0, 118, 0, 536, velmora::kRegBinary},
        {"picture 131", 8 * 40, 131, 0, 536, velmora::kRegBinary},
        {"negative picture", 8 * 63, -119, 0, 536, velmora::kRegBinary},
        {"mode 3", 512, 3, 0, 536, velmora::kRegBinary},
        {"mode -1", 512, -1, 0, 536, velmora::kRegBinary},
        {"state 3", 516, 3, 0, 536, velmora::kRegBinary},
        {"state 4", 516, 4, 0, 536, velmora::kRegBinary},
        {"negative score", 520, -5, 0, 536, velmora::kRegBinary},
        {"level -1", 532, -1, 0, 536, velmora::kRegBinary},
        {"absurd level", 532, 0x7fffffff, 0, 536, velmora::kRegBinary},
        {"hint cooldown NaN", 528, 0, nan, 536, velmora::kRegBinary},
        {"hint cooldown infinite", 528, 0, inf, 536, velmora::kRegBinary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes(kSavedGameSize);
        // The base game is in mode 1 at level 3 with 900 points, so finding mode 0, level 0 and no
        // points afterwards shows that none of it got through.
        encodeSavedGame(
            savedGameOf({.layout = noMoves(), .mode = 1, .level = 3, .score = 900, .timeBar = 100}),
            bytes.data());
        // The cooldown is the one float in the layout, and NaN or infinity has to be stored
        // through the float writer.
        if (c.offset == 528) {
            velmora::storeF32(&bytes[528], c.floatValue);
        } else if (c.offset >= 0) {
            velmora::storeI32(&bytes[c.offset], c.value);
        }
        // Cuts the last byte off for 535 or adds a zero for 537. The other cases keep their 536
        // bytes.
        bytes.resize(c.size, 0);
        ASSERT_TRUE(
            velmora::openGameKey(temp.store())->set("Data", c.type, bytes.data(), bytes.size()));
        EXPECT_FALSE(board.hasSavedGame());
        board.continueSavedGame();
        EXPECT_EQ(board.mode(), velmora::GameMode::Untimed);
        EXPECT_EQ(board.level(), 0);
        EXPECT_EQ(board.score(), 0);
        EXPECT_EQ(board.state(), PlayState::LevelStarting);
        EXPECT_TRUE(board.inPlay());
    }
}

// A bar out of range is brought back to the goal, or to minus the goal, and the game is still
// accepted, unlike the fields in the test above. Level 40 has the highest goal, 200000, and a bar
// already in range, such as 100, is unchanged.
TEST_F(SavingTest, TimeBarBeyondTheGoalIsBroughtBack) {
    struct Case {
        int level, stored, restored;
    } cases[] = {{0, 999999, 50000}, {0, -999999, -50000}, {40, 250000, 200000}, {2, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::uint8_t bytes[kSavedGameSize];
        encodeSavedGame(
            savedGameOf({.layout = noMoves(), .mode = 1, .level = c.level, .timeBar = c.stored}),
            bytes);
        SavedGame g;
        ASSERT_TRUE(decodeSavedGame(bytes, sizeof bytes, g));
        EXPECT_EQ(g.timeBar, c.restored);
    }
}

// The same board object is used for both games, so a selection left from the first would otherwise
// make the next press act as the second half of a swap.
TEST_F(SavingTest, RestoreClearsTheLastGamesSelection) {
    resume({.layout = noMoves()});
    press(1, 1);
    ASSERT_TRUE(board.firstSelection().isSet());
    ASSERT_TRUE(writeSavedGame(savedGameOf({.layout = noMoves()}), temp.store()));
    board.continueSavedGame();
    EXPECT_FALSE(board.firstSelection().isSet());
    EXPECT_EQ(board.piece(1, 1).state, CPiece::Normal);
}

}  // namespace

// A file written before the mode and the state were typed: its numbers
// load as the same mode and state, and the game saves back byte for byte.
TEST_F(SavingTest, AnOldFileLoadsAsTheSameModeAndStateAndSavesTheSameBytes) {
    struct Case {
        std::int32_t mode, state;
        velmora::GameMode asMode;
        PlayState asState;
    } cases[] = {
        {0, 0, velmora::GameMode::Untimed, PlayState::Playing},
        {1, 0, velmora::GameMode::Timed, PlayState::Playing},
        {2, 0, velmora::GameMode::HiddenPieces, PlayState::Playing},
        {1, 1, velmora::GameMode::Timed, PlayState::LevelStarting},
        {2, 2, velmora::GameMode::HiddenPieces, PlayState::LevelStarting},  // dealt afresh
    };
    const Layout rows = oneMove();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << c.state);
        // Filled with zeros because the three bytes after each cell's flag are compared too: the
        // board has to write them as zero for the files to match.
        std::vector<std::uint8_t> old(536, 0);
        for (int i = 0; i < 64; ++i) {
            // Cells are stored row by row, so cell 10 is row 1, column 2.
            velmora::storeI32(&old[8 * i], pictureOf(rows[i / 8][i % 8]));
            old[8 * i + 4] = 1;
        }
        velmora::storeI32(&old[512], c.mode);
        velmora::storeI32(&old[516], c.state);
        velmora::storeI32(&old[520], 4321);
        velmora::storeI32(&old[524], 30000);
        velmora::storeF32(&old[528], 2500.0f);
        velmora::storeI32(&old[532], 3);
        TempStore other;
        ASSERT_TRUE(velmora::openGameKey(other.store())
                        ->set("Data", velmora::kRegBinary, old.data(), old.size()));
        CGameBoard b(&hooks, &other.store());
        b.continueSavedGame();
        EXPECT_EQ(b.mode(), c.asMode);
        EXPECT_EQ(b.state(), c.asState);
        EXPECT_EQ(b.score(), 4321);
        EXPECT_EQ(b.level(), 3);
        // A level dealt afresh has new pieces and a new bar, so only the games still in play can
        // be compared byte for byte.
        if (c.asState != PlayState::Playing) continue;
        // At level 3 the goal is 65000, so 30000 is in range and loads unchanged. No update comes
        // before the save, as it would drain the timed bar and run the cooldown down.
        EXPECT_EQ(b.timeBar(), 30000);
        EXPECT_EQ(b.hintCooldown(), 2500.0f);
        b.saveGame();
        EXPECT_EQ(storedData(other.store()), old);
    }
}
