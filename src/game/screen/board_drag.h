// Drag to swap: a piece pressed and dragged into a neighbouring cell is
// swapped with it, as if that cell were clicked. A press and release on
// one cell stays a click, so click-click swaps keep working.
#pragma once

class CGameBoard;

class CBoardDrag {
public:
    // After the board has taken the press at (x, y).
    void pressed(const CGameBoard& board, int x, int y);
    // The pointer moved with the press held; swaps once per press.
    void moved(CGameBoard& board, int x, int y);
    void released() { active_ = false; }
    bool isActive() const { return active_; }

private:
    bool active_ = false;
    int row_ = -1;
    int column_ = -1;
};
