// A scripted player's eye: the swap it makes next on a board. It plays
// poorly on purpose, taking the swap that leaves the fewest moves it can
// see, so that games end within a few levels.
#pragma once

#include "game/board/game_board.h"

struct BotMove {
    int row, column, row2, column2;
};

// False when the board shows no swap that makes a line.
bool findBotSwap(const CGameBoard& board, BotMove* move);

// Both pieces of the move rest in their cells, so a press hits them.
bool botMoveRests(const CGameBoard& board, const BotMove& move);

// Where a player presses next, in screen pixels, when the board is ready
// for a move: the middles of the two cells to swap.
struct BotClicks {
    int x1, y1, x2, y2;
};
bool nextBotClicks(const CGameBoard& board, BotClicks* clicks);
