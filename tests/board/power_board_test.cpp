// The Power game on the board: specials made and set off by real swaps, the
// shuffle instead of the end, the slower bar, and its own saved game and
// records.
#include <algorithm>
#include <array>

#include "board/board_fixture.h"
#include "game/board/power_rules.h"
#include "game/common/picture_numbers.h"
#include "game/persistence/game_key.h"
#include "game/persistence/mode_statistics.h"
#include "game/persistence/records_table.h"

namespace {

namespace pic = velmora::picture;

using Specials = std::vector<std::tuple<int, int, power::Special>>;

// Adds to the plain fixture a way to start from a chosen Power board, real swaps driven by clicks,
// and a look at the stored bytes. The tests change the store directly, so saves still waiting in
// the board have to be flushed first.
class PowerBoardTest : public BoardTest {
protected:
    // A settled Power game with this board and these specials.
    void resumePower(const Layout& layout, const Specials& specials = {}, int timeBar = 20000) {
        // A save still waiting could otherwise land after the write below and replace the game
        // meant to be restored.
        board.flushSaves();
        ASSERT_TRUE(writePowerGame(powerGame(layout, specials, timeBar), temp.store()));
        board.continueSavedGame();
        ASSERT_EQ(board.state(), PlayState::Playing);
        ASSERT_EQ(board.mode(), velmora::GameMode::Power);
    }

    // Cells lie row by row, so (1, 1) is cell 9 and (7, 7) is cell 63. Only the special is set
    // here; the picture stays the one the layout gives, even under a rainbow.
    static SavedGame powerGame(const Layout& layout, const Specials& specials, int timeBar) {
        SavedGame game = savedGameOf({.layout = layout,
                                      .mode = velmora::modeNumber(velmora::GameMode::Power),
                                      .timeBar = timeBar});
        for (const auto& [r, c, special] : specials) game.cells[r * 8 + c].special = special;
        return game;
    }

    // Presses two cells and runs the turn alone, through swapStep and not update. A line made by
    // the swap is therefore still on the board afterwards, and a test that wants it eaten runs a
    // frame of its own. The cap of 200 steps ends a turn that would never finish.
    void swap(int r1, int c1, int r2, int c2) {
        press(r1, c1);
        press(r2, c2);
        for (int i = 0; i < 200 && board.swapRunning(); ++i) board.swapStep(16.0f);
    }

    // Gives the stored value byte for byte, cut to its true size. A failed query comes back empty,
    // so a missing value and an empty one look the same to the tests.
    std::vector<std::uint8_t> raw(const char* name) {
        std::vector<std::uint8_t> bytes(1024);
        std::size_t size = 0;
        if (velmora::openGameKey(temp.store())
                ->query(name, bytes.data(), bytes.size(), nullptr, &size) !=
            velmora::QueryResult::Ok)
            return {};
        bytes.resize(size);
        return bytes;
    }
};

// Takes the layout by value, so the caller's board stays as it was.
Layout with(Layout rows, std::initializer_list<std::tuple<int, int, char>> cells) {
    for (const auto& [r, c, letter] : cells) rows[r][c] = letter;
    return rows;
}

int countOf(const Layout& rows, char letter) {
    int n = 0;
    for (const std::string& row : rows)
        n += static_cast<int>(std::count(row.begin(), row.end(), letter));
    return n;
}

// Row 2 has 'h' in columns 0, 1 and 3, and the swap brings the fourth up into column 2. Of the
// four, the one at the swap's end stays as the special, so only three fly.
TEST_F(PowerBoardTest, ALineOfFourLeavesAStripedFoodWhereTheSwapEnded) {
    resumePower(with(noMoves(), {{2, 0, 'h'}, {2, 1, 'h'}, {2, 3, 'h'}, {3, 2, 'h'}}));
    swap(3, 2, 2, 2);
    frames(1);
    EXPECT_EQ(board.piece(2, 2).picture, pictureOf('h'));
    EXPECT_EQ(board.piece(2, 2).special, power::kStripedRow);
    EXPECT_EQ(board.flyingPieces().size(), 3u);
    ASSERT_EQ(hooks.lines.size(), 1u);
    EXPECT_TRUE(hooks.setOffs.empty());
}

TEST_F(PowerBoardTest, AStripedFoodInALineEatsItsRowAndEarnsItsBonus) {
    resumePower(with(noMoves(), {{2, 0, 'h'}, {2, 1, 'h'}, {3, 2, 'h'}}),
                {{2, 0, power::kStripedRow}});
    swap(3, 2, 2, 2);
    frames(1);
    // The line itself is three foods; the stripe at (2, 0) takes the other five of the row along.
    EXPECT_EQ(board.flyingPieces().size(), 8u);
    ASSERT_EQ(hooks.setOffs.size(), 1u);
    EXPECT_EQ(hooks.setOffs[0].special, power::kStripedRow);
    // A set-off is reported at the middle of its cell, 27 being half of a cell's 54 pixels.
    EXPECT_FLOAT_EQ(hooks.setOffs[0].x, CGameBoard::kLeft + 27.0f);
    EXPECT_FLOAT_EQ(hooks.setOffs[0].y, CGameBoard::kTop + 2 * 54 + 27.0f);
    // Level 1: 5 for each food, 5 for the pass, and the stripe's bonus.
    EXPECT_EQ(board.score(), 10 + 8 * 5 + 0 * 5 + power::bonusOf(power::kStripedRow));
}

TEST_F(PowerBoardTest, ARainbowSwappedWithANeighbourEatsEveryFoodOfItsKind) {
    const Layout layout = noMoves();
    resumePower(layout, {{0, 0, power::kRainbow}});
    // The restore shows the rainbow's own picture instead of the layout's food.
    EXPECT_EQ(board.piece(0, 0).picture, pic::kRainbowFood);
    const int kind = board.piece(0, 1).picture;
    // No frame follows: unlike a line, the rainbow goes off as the turn ends, inside swapStep.
    swap(0, 0, 0, 1);
    // Every food of the neighbour's kind, and one more for the rainbow itself.
    EXPECT_EQ(static_cast<int>(board.flyingPieces().size()), 1 + countOf(layout, layout[0][1]));
    for (const FlyingPiece& f : board.flyingPieces())
        EXPECT_TRUE(f.picture == kind || f.picture == pic::kRainbowFood);
    ASSERT_EQ(hooks.setOffs.size(), 1u);
    EXPECT_EQ(hooks.setOffs[0].special, power::kRainbow);
}

// The swapped food carries a burst, yet without a line the swap turns back: nothing flies and the
// burst is at (0, 0) again with its special kept.
TEST_F(PowerBoardTest, TwoPlainFoodsWithoutALineStillTurnBack) {
    resumePower(noMoves(), {{0, 0, power::kBurst}});
    swap(0, 0, 0, 1);
    EXPECT_TRUE(board.flyingPieces().empty());
    EXPECT_EQ(board.piece(0, 0).special, power::kBurst);
}

TEST_F(PowerBoardTest, NoMoveLeftShufflesWithABannerInsteadOfEnding) {
    const Layout layout = noMoves();
    resumePower(layout);
    std::vector<int> before;
    for (int i = 0; i < 64; ++i) before.push_back(board.piece(i / 8, i % 8).picture);
    frames(1);
    EXPECT_TRUE(hooks.dialogs.empty());
    EXPECT_EQ(board.state(), PlayState::Playing);
    EXPECT_EQ(board.banner(0).picture, pic::kShuffleBanner);
    EXPECT_FALSE(board.movableCells().empty());
    std::vector<int> after;
    for (int i = 0; i < 64; ++i) after.push_back(board.piece(i / 8, i % 8).picture);
    // Compared before sorting, this shows that the order changed; compared again after sorting,
    // that the same 64 pictures are still there, none added or lost.
    EXPECT_NE(after, before);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    // 480 milliseconds, in which a line left by the shuffle would be eaten and show up as flying
    // pieces.
    frames(30);
    EXPECT_TRUE(board.flyingPieces().empty()) << "the shuffle made a line";
}

TEST_F(PowerBoardTest, TheBarDrainsAtHalfTheTimedPaceAndItsEndEndsTheGame) {
    // The layout needs a move, or the Power game would shuffle and the timed one end before the
    // bars could be compared.
    const Layout layout = with(noMoves(), {{2, 0, 'h'}, {2, 1, 'h'}, {3, 2, 'h'}});
    resume({.layout = layout,
            .mode = velmora::modeNumber(velmora::GameMode::Timed),
            .timeBar = 20000});
    frames(60);
    const int timedDrain = 20000 - board.timeBar();
    resumePower(layout);
    frames(60);
    const int powerDrain = 20000 - board.timeBar();
    EXPECT_GT(timedDrain, 0);
    // 60 frames are 960 milliseconds. At the 1000 / 3 a second that the clock tests give for level
    // 0, the timed bar loses about 320 and this one about 160; the 2 allows for rounding.
    EXPECT_NEAR(powerDrain, timedDrain / 2, 2);

    // Dialogs recorded so far must go, since the check below compares the whole list and so also
    // proves that the end is announced only once.
    hooks.dialogs.clear();
    // A bar of 1 runs out well within the three frames, which drain about 8.
    resumePower(layout, {}, 1);
    frames(3);
    EXPECT_EQ(hooks.dialogs, std::vector<int>{velmora::kTimeOverSlot});
    RecordsTable power;
    power.loadRecords(temp.store(), velmora::modeNumber(velmora::GameMode::Power));
    EXPECT_EQ(power.newest, -1) << "10 points make no record over the defaults";
    EXPECT_FALSE(raw("Power Records").empty());
    EXPECT_TRUE(raw("Timed Records").empty()) << "the Power game keeps its own table";
    velmora::Statistics statistics;
    ASSERT_EQ(velmora::readStatistics(statistics, temp.store()), velmora::StatisticsState::Read);
    EXPECT_EQ(statistics[velmora::modeNumber(velmora::GameMode::Power)].gamesPlayed, 1);
    EXPECT_EQ(statistics[velmora::modeNumber(velmora::GameMode::Power)].bestScore, 10);
    EXPECT_EQ(statistics[velmora::modeNumber(velmora::GameMode::Power)].bestLevel, 1);
    // The timed game above was replaced by a restore and never ended, so it does not count as
    // played.
    EXPECT_EQ(statistics[velmora::modeNumber(velmora::GameMode::Timed)].gamesPlayed, 0);
}

TEST_F(PowerBoardTest, TheSavedPowerGameKeepsDataAsItIsAndPlaysOnWithItsSpecials) {
    resumePower(noMoves(), {{0, 0, power::kRainbow}, {7, 7, power::kStripedColumn}});
    board.saveGame();
    // Saves are written by a worker; without the flush the reads below could come too early.
    board.flushSaves();
    // The Power game lives in a value of its own, and "Data" is left with four zero bytes in place
    // of a game.
    EXPECT_EQ(raw("Data"), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(raw("Power Data").size(), kPowerGameSize);

    RecordingHooks otherHooks;
    // A second board on the same store with its own hooks: what it knows of the game can only come
    // from the saved bytes.
    CGameBoard other{&otherHooks, &temp.store()};
    ASSERT_TRUE(other.hasSavedGame());
    other.continueSavedGame();
    EXPECT_EQ(other.mode(), velmora::GameMode::Power);
    EXPECT_EQ(other.piece(0, 0).picture, pic::kRainbowFood);
    EXPECT_EQ(other.piece(7, 7).special, power::kStripedColumn);
    EXPECT_EQ(other.piece(7, 7).picture, board.piece(7, 7).picture);
    // Played on: the rainbow still goes off.
    other.click(CGameBoard::kLeft + 27, CGameBoard::kTop + 27);
    other.click(CGameBoard::kLeft + 54 + 27, CGameBoard::kTop + 27);
    for (int i = 0; i < 200 && other.swapRunning(); ++i) other.swapStep(16.0f);
    EXPECT_FALSE(other.flyingPieces().empty());
    ASSERT_EQ(otherHooks.setOffs.size(), 1u);
    EXPECT_EQ(otherHooks.setOffs[0].special, power::kRainbow);
}

// Each case spoils one thing in a valid encoding. The game must then not be offered, and its bytes
// must stay in the store unchanged.
TEST_F(PowerBoardTest, ADamagedPowerGameIsNoGameAndIsLeftAsItIs) {
    SavedGame game = powerGame(noMoves(), {{1, 1, power::kBurst}}, 20000);
    std::array<std::uint8_t, kPowerGameSize> good{};
    encodePowerGame(game, good.data());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"long", std::vector<std::uint8_t>(good.begin(), good.end())},
        {"another mode", std::vector<std::uint8_t>(good.begin(), good.end())},
        {"no such special", std::vector<std::uint8_t>(good.begin(), good.end())},
        {"no such food", std::vector<std::uint8_t>(good.begin(), good.end())},
    };
    cases[1].bytes.push_back(0);
    // The mode is kept at byte 512; 1 is the timed game's number.
    cases[2].bytes[512] = 1;
    // The specials follow the plain saved game, one byte a cell, so this is cell 9 at (1, 1),
    // where the burst was.
    cases[3].bytes[kSavedGameSize + 9] = 5;
    cases[4].bytes[0] = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.flushSaves();
        ASSERT_TRUE(velmora::openGameKey(temp.store())
                        ->set("Power Data", velmora::kRegBinary, c.bytes.data(), c.bytes.size()));
        // Empties the plain game's value, so that hasSavedGame can only answer for the damaged
        // one.
        ASSERT_TRUE(velmora::openGameKey(temp.store())->set("Data", velmora::kRegBinary, "", 0));
        EXPECT_FALSE(board.hasSavedGame());
        EXPECT_EQ(raw("Power Data"), c.bytes);
    }
    // The unspoiled bytes do decode, which shows that the refusals above come from the damage and
    // not from the encoding.
    SavedGame back;
    ASSERT_TRUE(decodePowerGame(good.data(), good.size(), back));
    EXPECT_EQ(back.cells[9].special, power::kBurst);
}

}  // namespace
