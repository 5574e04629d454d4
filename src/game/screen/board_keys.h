// The board played from the keyboard or a gamepad: the cursor, picking,
// swapping by a direction after a pick, and the hint. Every move goes
// through the board's own press handling, so the rules are the mouse's.
#pragma once

#include "game/board/keyboard_cursor.h"

class CGameBoard;

class CBoardKeys {
public:
    CKeyboardCursor& cursor() { return cursor_; }
    const CKeyboardCursor& cursor() const { return cursor_; }

    // A direction. A fresh press with a piece picked swaps it that way;
    // otherwise, and for every repeat, the cursor moves.
    void direction(CGameBoard& board, int dRow, int dColumn, bool repeat);
    // Picks the piece under the cursor, or drops the pick made there.
    void pick(CGameBoard& board);
    // Drops the pick wherever it is.
    void dropPick(CGameBoard& board);
    // As the hint button: only while it would be enabled.
    static void hint(CGameBoard& board);

private:
    CKeyboardCursor cursor_;
};
