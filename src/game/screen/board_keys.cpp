/*
 * Turns directions and picks into clicks at cell centres, so the board itself decides what each
 * press does. The board's first selection steers a direction: with a piece picked and no swap
 * running it clicks the neighbouring cell, with none picked it moves the cursor.
 */
#include "game/screen/board_keys.h"

#include "game/board/game_board.h"

namespace {

int centreOf(int cell, int origin) {
    return origin + cell * CGameBoard::kCell + CGameBoard::kCell / 2;
}

void pressCell(CGameBoard& board, int row, int column) {
    board.click(centreOf(column, CGameBoard::kLeft), centreOf(row, CGameBoard::kTop));
}

}  // namespace

void CBoardKeys::direction(CGameBoard& board, int dRow, int dColumn, bool repeat) {
    const Selection& picked = board.firstSelection();
    if (picked.isSet() && !board.swapRunning()) {
        // Held keys only move the cursor: a swap needs a press of its own.
        if (repeat) return;
        const int row = picked.row + dRow;
        const int column = picked.column + dColumn;
        // At an edge nothing is clicked and the pick stays: column 0 with a dColumn of -1 gives
        // -1.
        if (row < 0 || row >= CGameBoard::kRows || column < 0 || column >= CGameBoard::kColumns)
            return;
        pressCell(board, row, column);
        cursor_.moveTo(row, column);
        return;
    }
    if (picked.isSet()) return;  // the swap runs
    cursor_.move(dRow, dColumn);
}

void CBoardKeys::pick(CGameBoard& board) { pressCell(board, cursor_.row(), cursor_.column()); }

void CBoardKeys::dropPick(CGameBoard& board) {
    const Selection& picked = board.firstSelection();
    // Clicks the picked cell a second time, wherever the cursor stands.
    if (picked.isSet() && !board.swapRunning()) pressCell(board, picked.row, picked.column);
}

void CBoardKeys::hint(CGameBoard& board) { board.giveHint(); }
