// A scripted player: it swaps pieces through click, as a player would, until
// the game ends, in each mode; then the pieces fall off and the records or
// the menu open.
#include "board/board_fixture.h"
#include "game/persistence/records_table.h"
#include "support/swap_finder.h"

namespace {

class BotGame : public BoardTest, public testing::WithParamInterface<int> {};

TEST_P(BotGame, PlaysToTheEnd) {
    const int mode = GetParam();
    platform.setCalendarTime(1700000000 + mode);
    board.startNewGame(velmora::modeOfNumber(mode));
    int swaps = 0;
    int endDialog = -1;
    int levelsCompleted = 0;
    int lastLevel = 0;
    int frame = 0;
    for (; frame < 400000; ++frame) {
        // The calendar runs on with the frames, so each deal has its own seed.
        platform.setCalendarTime(1700000000 + mode * 100000 + frame / 62);
        board.update(16.0f);
        if (board.level() != lastLevel) {
            ++levelsCompleted;
            lastLevel = board.level();
        }
        if (hooks.dialogOpen) {
            const int slot = hooks.dialogs.back();
            if (slot == velmora::kNoMovesSlot || slot == velmora::kTimeOverSlot) {
                endDialog = slot;
                // The player confirms: the pieces fall off.
                hooks.dialogOpen = false;
                ASSERT_TRUE(board.startGameOverFall());
                continue;
            }
            break;  // the records or the menu: the game is over
        }
        BotMove m;
        // Settled: the last swap's line has been eaten in a frame of its own.
        if (board.state() != PlayState::Playing || !board.isSettled() || !findBotSwap(board, &m))
            continue;
        if (!botMoveRests(board, m)) continue;
        press(m.row, m.column);
        press(m.row2, m.column2);
        ASSERT_TRUE(board.swapRunning());
        ++swaps;
    }
    ASSERT_LT(frame, 400000) << "the game did not end: state " << stateNumber(board.state())
                             << " swaps " << swaps << " level " << board.level() << " score "
                             << board.score() << " bar " << board.timeBar() << " moves "
                             << board.movableCells().size();
    EXPECT_EQ(board.state(), PlayState::GameOver);
    EXPECT_TRUE(endDialog == velmora::kNoMovesSlot ||
                (mode == 1 && endDialog == velmora::kTimeOverSlot));
    if (endDialog == velmora::kNoMovesSlot) {
        EXPECT_TRUE(board.movableCells().empty());
    }
    EXPECT_GT(swaps, 0);
    EXPECT_GT(board.score(), 0);
    EXPECT_FALSE(board.hasSavedGame());

    RecordsTable table;
    table.loadRecords(temp.store(), mode);
    const bool entered = board.score() > 100;
    EXPECT_EQ(hooks.dialogs.back(), entered ? velmora::kRecordsSlot : velmora::kMainMenuSlot);
    if (entered) {
        EXPECT_EQ(table.entries[table.newest].score, board.score());
    }
    RecordProperty("swaps", swaps);
    RecordProperty("levels", levelsCompleted);
    RecordProperty("frames", frame);
}

std::string modeName(const testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Untimed", "Timed", "HiddenPieces"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachMode, BotGame,
                         testing::Values(velmora::GameMode::Untimed, velmora::GameMode::Timed,
                                         velmora::GameMode::HiddenPieces),
                         modeName);

}  // namespace
