#include "game/screen/board_drag.h"

#include <cstdlib>

#include "game/board/game_board.h"
#include "game/board/keyboard_cursor.h"

void CBoardDrag::pressed(const CGameBoard& board, int x, int y) {
    CKeyboardCursor cell;
    active_ = cell.follow(x, y) && !board.swapRunning();
    row_ = cell.row();
    column_ = cell.column();
}

void CBoardDrag::moved(CGameBoard& board, int x, int y) {
    if (!active_) return;
    CKeyboardCursor cell;
    // A release is not seen off the board (the panel takes it), so a
    // pointer leaving the board ends the drag.
    if (!cell.follow(x, y)) {
        active_ = false;
        return;
    }
    if (std::abs(cell.row() - row_) + std::abs(cell.column() - column_) != 1) return;
    active_ = false;
    if (board.swapRunning()) return;
    const Selection& picked = board.firstSelection();
    // The press may have dropped a pick made before on this cell.
    if (!picked.is(row_, column_))
        board.click(x - (cell.column() - column_) * CGameBoard::kCell,
                    y - (cell.row() - row_) * CGameBoard::kCell);
    if (board.firstSelection().is(row_, column_)) board.click(x, y);
}
