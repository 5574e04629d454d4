// The keyboard's cell on the board: moved by the arrows, WASD and the
// d-pad, it stays on the board and follows the pointer's cell while the
// mouse is used, so either can take over where the other left off.
#pragma once

class CKeyboardCursor {
public:
    int row() const { return row_; }
    int column() const { return column_; }
    // One cell; a step off the board stays at the edge. False when it
    // could not move.
    bool move(int dRow, int dColumn);
    void moveTo(int row, int column);
    // The cell under a screen position, when the position is on the board.
    bool follow(int x, int y);
    // The middle of the cell in screen pixels.
    int centreX() const;
    int centreY() const;

private:
    int row_ = 3;
    int column_ = 3;
};
