// Dealing a level: the kinds in play, where the pieces start, and the pieces
// hidden in mode 2.
#include <set>

#include "board/board_fixture.h"

namespace {

using DealTest = BoardTest;

// Twelve deals, three modes at four calendar times. The time is varied because the deal depends on
// it, as SameTimeSameDeal shows.
TEST_F(DealTest, SevenKindsAndOnlyTheirPictures) {
    for (int mode = 0; mode < 3; ++mode) {
        for (std::int64_t time : {0ll, 1ll, 1700000000ll, 2000000123ll}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " time " << time);
            platform.setCalendarTime(time);
            board.startNewGame(velmora::modeOfNumber(mode));
            const std::vector<int>& kinds = board.kindList();
            ASSERT_EQ(kinds.size(), 7u);
            EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
            // A set drops duplicates, so seven left means all seven kinds are distinct.
            EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 7u);
            for (int r = 0; r < 8; ++r) {
                for (int c = 0; c < 8; ++c) {
                    const CPiece& p = board.piece(r, c);
                    // Picture numbers of plain pieces lie 119 above their kind, and kindList holds
                    // the bare kinds: kind 0 is picture 119.
                    EXPECT_NE(std::find(kinds.begin(), kinds.end(), p.picture - 119), kinds.end());
                    EXPECT_EQ(p.homeX, 184 + 54 * c);
                    EXPECT_EQ(p.homeY, 7 + 54 * r);
                    // Above the screen, lower rows lower, within 54 pixels
                    // of random offset.
                    const float base = r * 54 * 2.2f - 864.0f;
                    // Start rows are 118.8 pixels apart, not 54. Row 0 starts at -864 or up to 55
                    // above it; row 7 at 831.6 - 864 = -32.4 or above, so it too begins off the
                    // screen.
                    EXPECT_LE(p.y, base);
                    EXPECT_GT(p.y, base - 55.0f);
                }
            }
            EXPECT_EQ(board.state(), PlayState::LevelStarting);
            EXPECT_EQ(board.timeBar(), mode == 1 ? 25000 : 0);
            EXPECT_EQ(board.banner(0).picture, 90);
            EXPECT_EQ(board.bannerDelay(0), 800.0f);
        }
    }
}

// The fixture's clock stands still, so the second deal must repeat the first although the board
// has been used in between. One second more on the calendar is enough to change it.
TEST_F(DealTest, SameTimeSameDeal) {
    board.startNewGame(velmora::GameMode::Untimed);
    std::vector<std::string> first;
    for (int r = 0; r < 8; ++r) first.push_back(pictures(r));
    board.startNewGame(velmora::GameMode::Untimed);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(pictures(r), first[r]);
    platform.setCalendarTime(1700000001);
    board.startNewGame(velmora::GameMode::Untimed);
    std::vector<std::string> next;
    for (int r = 0; r < 8; ++r) next.push_back(pictures(r));
    EXPECT_NE(next, first);
}

// The picks are level / 2 + 1 in whole numbers, cut at 10: level 9 gives 4 + 1 = 5, level 17 gives
// 9, level 18 gives 10, and level 40 would give 21 but stays at 10.
TEST_F(DealTest, ModeTwoHidesOnePickPerTwoLevelsUpToTen) {
    struct Case {
        int level;
        int picks;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {9, 5}, {17, 9}, {18, 10}, {40, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        int most = 0;
        for (int seed = 0; seed < 60; ++seed) {
            // Each pass moves the calendar by a second to get other random picks at the same
            // level.
            platform.setCalendarTime(1700000000 + seed);
            // A game saved while its level was starting is dealt afresh at
            // that level.
            ASSERT_TRUE(writeSavedGame(
                savedGameOf({.layout = noMoves(), .mode = 2, .level = c.level, .state = 1}),
                temp.store()));
            board.continueSavedGame();
            ASSERT_EQ(board.level(), c.level);
            int hidden = 0;
            for (int r = 0; r < 8; ++r) {
                for (int col = 0; col < 8; ++col) hidden += !board.piece(r, col).revealed;
            }
            // The first pick cannot repeat an earlier one, so at least one piece is hidden however
            // the others fall.
            EXPECT_GE(hidden, 1);
            EXPECT_LE(hidden, c.picks);
            most = std::max(most, hidden);
        }
        // Picks may repeat a cell, but over many deals all of them land.
        EXPECT_EQ(most, c.picks);
    }
}

TEST_F(DealTest, OtherModesHideNothing) {
    for (int mode : {0, 1}) {
        board.startNewGame(velmora::modeOfNumber(mode));
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) EXPECT_TRUE(board.piece(r, c).revealed);
        }
    }
}

// Looks only right and down from each cell, which finds a line from its left or top end. The
// limits of 6 keep the third cell on the board: from column 5 it is column 7.
bool hasLine(const CGameBoard& b) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int p = b.piece(r, c).picture;
            if (c < 6 && b.piece(r, c + 1).picture == p && b.piece(r, c + 2).picture == p)
                return true;
            if (r < 6 && b.piece(r + 1, c).picture == p && b.piece(r + 2, c).picture == p)
                return true;
        }
    }
    return false;
}

// Compares heights exactly, so it counts on a landed piece being set to its home and not merely
// near it. Eaten pieces still in flight also mean that the board is not at rest.
bool allRest(const CGameBoard& b) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece& p = b.piece(r, c);
            if (p.y != static_cast<float>(p.homeY)) return false;
        }
    }
    return b.flyingPieces().empty();
}

TEST_F(DealTest, DealtLinesAreEatenOnceThePiecesHaveLanded) {
    // Deals until one holds a line, so the case is always exercised.
    for (std::int64_t time = 1700000000;; ++time) {
        platform.setCalendarTime(time);
        board.startNewGame(velmora::GameMode::Untimed);
        if (hasLine(board)) break;
    }
    // No frame has run yet, so this sound comes from startNewGame itself.
    ASSERT_EQ(hooks.sounds.back(), 3);
    // Nothing is eaten while the level starts, even once the pieces rest.
    int frame = 0;
    // The cap of 2000 frames is 32 seconds of play, so a level that never starts fails the check
    // below instead of hanging the test.
    for (; frame < 2000 && board.state() == PlayState::LevelStarting; ++frame) board.update(16.0f);
    ASSERT_EQ(board.state(), PlayState::Playing);
    EXPECT_EQ(board.score(), 0);
    // Goes on through the falls and any lines they make, until nothing moves. The frame count
    // carries over from the loop above, so both share the limit of 5000.
    for (; frame < 5000 && board.state() == PlayState::Playing && !allRest(board); ++frame) {
        board.update(16.0f);
    }
    EXPECT_GT(board.score(), 0);
    // Eating may leave a board without moves, which ends the game; only a game still in play is
    // held to having no line.
    if (board.state() == PlayState::Playing) {
        EXPECT_FALSE(hasLine(board));
    }
}

}  // namespace
