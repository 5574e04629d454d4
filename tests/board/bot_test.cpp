// A scripted player: it swaps pieces through click, as a player would, until
// the game ends, in each mode; then the pieces fall off and the records or
// the menu open.
#include <array>
#include <cstdint>

#include "board/board_fixture.h"
#include "game/dialogs/records_table.h"

namespace {

struct Move {
    int row, column, row2, column2;
};

using Grid = std::array<std::array<int, 8>, 8>;

bool lineThrough(const Grid& g, int r, int c) {
    const int p = g[r][c];
    if (p < 0) return false;
    int across = 1;
    for (int i = c - 1; i >= 0 && g[r][i] == p; --i) ++across;
    for (int i = c + 1; i < 8 && g[r][i] == p; ++i) ++across;
    int down = 1;
    for (int i = r - 1; i >= 0 && g[i][c] == p; --i) ++down;
    for (int i = r + 1; i < 8 && g[i][c] == p; ++i) ++down;
    return across >= 3 || down >= 3;
}

// Every swap of two different neighbours that makes a line through one of
// them.
std::vector<Move> swapsOf(Grid g) {
    std::vector<Move> moves;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int r2 = r + dr;
                const int c2 = c + dc;
                if (r2 > 7 || c2 > 7 || g[r][c] == g[r2][c2]) continue;
                std::swap(g[r][c], g[r2][c2]);
                if (lineThrough(g, r, c) || lineThrough(g, r2, c2)) moves.push_back({r, c, r2, c2});
                std::swap(g[r][c], g[r2][c2]);
            }
        }
    }
    return moves;
}

// The board after a swap, its lines eaten and the columns dropped, with the
// unknown new pieces as kinds that match nothing.
Grid afterSwap(Grid g, const Move& m) {
    std::swap(g[m.row][m.column], g[m.row2][m.column2]);
    bool eaten[8][8] = {};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) eaten[r][c] = lineThrough(g, r, c);
    }
    int unknown = -1;
    for (int c = 0; c < 8; ++c) {
        int to = 7;
        for (int r = 7; r >= 0; --r) {
            if (!eaten[r][c]) g[to--][c] = g[r][c];
        }
        while (to >= 0) g[to--][c] = unknown--;
    }
    return g;
}

// A poor player on purpose: the swap that leaves the fewest moves it can
// see, so that games end within a few levels.
bool findSwap(const CGameBoard& b, Move* move) {
    Grid g;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) g[r][c] = b.piece(r, c).picture;
    }
    std::size_t fewest = SIZE_MAX;
    for (const Move& m : swapsOf(g)) {
        const std::size_t left = swapsOf(afterSwap(g, m)).size();
        if (left < fewest) {
            fewest = left;
            *move = m;
        }
    }
    return fewest != SIZE_MAX;
}

bool rests(const CPiece& p) { return std::fabs(p.y - static_cast<float>(p.homeY)) < 1.1f; }

class BotGame : public BoardTest, public testing::WithParamInterface<int> {};

TEST_P(BotGame, PlaysToTheEnd) {
    const int mode = GetParam();
    platform.setCalendarTime(1700000000 + mode);
    board.startNewGame(mode);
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
            if (slot == 10 || slot == 11) {
                endDialog = slot;
                // The player confirms: the pieces fall off.
                hooks.dialogOpen = false;
                ASSERT_TRUE(board.startGameOverFall());
                continue;
            }
            break;  // the records or the menu: the game is over
        }
        Move m;
        // Settled: the last swap's line has been eaten in a frame of its own.
        if (board.state() != CGameBoard::Playing || !board.isSettled() || !findSwap(board, &m)) continue;
        if (!rests(board.piece(m.row, m.column)) || !rests(board.piece(m.row2, m.column2))) continue;
        press(m.row, m.column);
        press(m.row2, m.column2);
        ASSERT_TRUE(board.swapRunning());
        ++swaps;
    }
    ASSERT_LT(frame, 400000) << "the game did not end: state " << board.state() << " swaps " << swaps << " level " << board.level() << " score " << board.score() << " bar " << board.timeBar() << " moves " << board.movableCells().size();
    EXPECT_EQ(board.state(), CGameBoard::GameOver);
    EXPECT_TRUE(endDialog == 10 || (mode == 1 && endDialog == 11));
    if (endDialog == 10) {
        EXPECT_TRUE(board.movableCells().empty());
    }
    EXPECT_GT(swaps, 0);
    EXPECT_GT(board.score(), 0);
    EXPECT_FALSE(board.hasSavedGame());

    RecordsTable table;
    table.loadRecords(temp.store());
    const bool entered = board.score() > 100;
    EXPECT_EQ(hooks.dialogs.back(), entered ? velmora::kRecordsSlot : velmora::kMainMenuSlot);
    if (entered) {
        EXPECT_EQ(table.entries[table.newest].score, board.score());
    }
    RecordProperty("swaps", swaps);
    RecordProperty("levels", levelsCompleted);
    RecordProperty("frames", frame);
}

INSTANTIATE_TEST_SUITE_P(EachMode, BotGame, testing::Values(0, 1, 2));

}  // namespace
