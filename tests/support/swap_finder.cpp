/*
 * Copies the board's pictures into a grid, tries each swap of neighbours on it, and predicts the
 * board each useful swap leaves. The swap with the fewest follow-up swaps wins. The click function
 * asks for one only when the board is ready, then turns its cells into screen positions; the board
 * itself is only read.
 */
#include "support/swap_finder.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Grid = std::array<std::array<int, 8>, 8>;

bool lineThrough(const Grid& g, int r, int c) {
    const int p = g[r][c];
    // Negative values stand for unknown new pieces, which never make a line.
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
std::vector<BotMove> swapsOf(Grid g) {
    std::vector<BotMove> moves;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // Looking only right and down visits each pair of neighbours once.
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int r2 = r + dr;
                const int c2 = c + dc;
                if (r2 > 7 || c2 > 7 || g[r][c] == g[r2][c2]) continue;
                std::swap(g[r][c], g[r2][c2]);
                if (lineThrough(g, r, c) || lineThrough(g, r2, c2)) moves.push_back({r, c, r2, c2});
                // Undone at once, so the next pair is tried on the same grid.
                std::swap(g[r][c], g[r2][c2]);
            }
        }
    }
    return moves;
}

// The board after a swap, its lines eaten and the columns dropped, with the
// unknown new pieces as kinds that match nothing.
Grid afterSwap(Grid g, const BotMove& m) {
    std::swap(g[m.row][m.column], g[m.row2][m.column2]);
    bool eaten[8][8] = {};
    for (int r = 0; r < 8; ++r) {
        // All lines are marked before any piece moves, so two that cross are both eaten whole.
        for (int c = 0; c < 8; ++c) eaten[r][c] = lineThrough(g, r, c);
    }
    // Each unknown gets its own number, so no two match.
    int unknown = -1;
    for (int c = 0; c < 8; ++c) {
        int to = 7;
        // Going upwards, `to` is never above `r`, so no piece is overwritten before it is read.
        // With rows 5 to 7 eaten, row 4 lands in 7 and rows 0 to 2 become unknown.
        for (int r = 7; r >= 0; --r) {
            if (!eaten[r][c]) g[to--][c] = g[r][c];
        }
        while (to >= 0) g[to--][c] = unknown--;
    }
    return g;
}

bool rests(const CPiece& p) { return std::fabs(p.y - static_cast<float>(p.homeY)) < 1.1f; }

}  // namespace

bool findBotSwap(const CGameBoard& b, BotMove* move) {
    Grid g;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) g[r][c] = b.piece(r, c).picture;
    }
    std::size_t fewest = SIZE_MAX;
    for (const BotMove& m : swapsOf(g)) {
        const std::size_t left = swapsOf(afterSwap(g, m)).size();
        // Strictly fewer, so the first of equal swaps stays. Without any swap, `move` is left
        // untouched.
        if (left < fewest) {
            fewest = left;
            *move = m;
        }
    }
    return fewest != SIZE_MAX;
}

bool botMoveRests(const CGameBoard& b, const BotMove& m) {
    return rests(b.piece(m.row, m.column)) && rests(b.piece(m.row2, m.column2));
}

bool nextBotClicks(const CGameBoard& b, BotClicks* clicks) {
    if (b.state() != PlayState::Playing || !b.isSettled() || b.swapRunning()) return false;
    BotMove m;
    if (!findBotSwap(b, &m) || !botMoveRests(b, m)) return false;
    auto middle = [](int cell, int origin) {
        return origin + CGameBoard::kCell * cell + CGameBoard::kCell / 2;
    };
    *clicks = {middle(m.column, CGameBoard::kLeft), middle(m.row, CGameBoard::kTop),
               middle(m.column2, CGameBoard::kLeft), middle(m.row2, CGameBoard::kTop)};
    return true;
}
