// The board's clock: real time in fixed steps, so the game plays alike at
// any display rate.
#include "game/board/game_board.h"

namespace {

// A frame a little short of a step still runs it, the shortfall carried,
// so that frames of a 60 Hz display that come early or late by a jitter
// each run one step instead of alternately none and two.
constexpr float kStepSlack = 2.0f;
// Time beyond this in one frame (the game stalled, the machine slept) is
// dropped: it would otherwise be run all at once.
constexpr float kMostPerFrame = 250.0f;

}  // namespace

void CGameBoard::advance(float elapsedMs) {
    if (hooks_->isDialogOpen()) elapsedMs = 0.0f;
    hoverPointer();
    if (elapsedMs <= 0.0f) {
        // Time stands still, yet the rules still look at the board.
        step(0.0f, true, 0.0f);
        return;
    }
    stepClock_ += elapsedMs < kMostPerFrame ? elapsedMs : kMostPerFrame;
    int due = 0;
    for (; stepClock_ >= kStepMs - kStepSlack; stepClock_ -= kStepMs) ++due;
    if (due == 0) {
        drawFrame(elapsedMs);
        return;
    }
    // The last step draws, as a frame of one step always has.
    for (int i = 1; i < due; ++i) step(kStepMs);
    step(kStepMs, true, elapsedMs);
}

void CGameBoard::hoverPointer() {
    if (state_ != Playing || hooks_->isDialogOpen()) return;
    int x = 0;
    int y = 0;
    if (hooks_->cursorPosition(&x, &y)) hover(x, y);
}
