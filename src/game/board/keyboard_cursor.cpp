/*
 * Keeps a cell within the board and converts between cells and screen pixels, using the board's
 * own origin and cell size. Every change of cell goes through clampCell.
 */
#include "game/board/keyboard_cursor.h"

#include "game/board/game_board.h"

namespace {

// kRows limits columns as well, which holds while the board is square.
int clampCell(int value) {
    return value < 0 ? 0 : value >= CGameBoard::kRows ? CGameBoard::kRows - 1 : value;
}

}  // namespace

bool CKeyboardCursor::move(int dRow, int dColumn) {
    const int row = clampCell(row_ + dRow);
    const int column = clampCell(column_ + dColumn);
    if (row == row_ && column == column_) return false;
    row_ = row;
    column_ = column;
    return true;
}

void CKeyboardCursor::moveTo(int row, int column) {
    row_ = clampCell(row);
    column_ = clampCell(column);
}

bool CKeyboardCursor::follow(int x, int y) {
    // The board's own test of a press on it.
    if (x <= CGameBoard::kLeft || x >= CGameBoard::kLeft + CGameBoard::kColumns * CGameBoard::kCell)
        return false;
    if (y <= CGameBoard::kTop || y >= CGameBoard::kTop + CGameBoard::kRows * CGameBoard::kCell)
        return false;
    // The edges are excluded: x 185 gives column 0 and x 615 gives column 7.
    moveTo((y - CGameBoard::kTop) / CGameBoard::kCell, (x - CGameBoard::kLeft) / CGameBoard::kCell);
    return true;
}

// Column 3 gives 184 + 162 + 27 = 373.
int CKeyboardCursor::centreX() const {
    return CGameBoard::kLeft + column_ * CGameBoard::kCell + CGameBoard::kCell / 2;
}

int CKeyboardCursor::centreY() const {
    return CGameBoard::kTop + row_ * CGameBoard::kCell + CGameBoard::kCell / 2;
}
