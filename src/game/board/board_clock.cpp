// The board's clock: real time in fixed steps, so the game plays alike at
// any display rate.
#include <cmath>
#include <limits>

#include "game/board/game_board.h"

namespace {

// A frame a little short of a step still runs it, the shortfall carried,
// so that frames of a 60 Hz display that come early or late by a jitter
// each run one step instead of alternately none and two.
constexpr float kStepSlack = 2.0f;
// Time beyond this in one frame (the game stalled, the machine slept) is
// dropped: it would otherwise be run all at once. It holds the longest
// wait of a loop at rest, a second, whose time is run after it.
constexpr float kMostPerFrame = 2000.0f;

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
    if (game_.state != PlayState::Playing || hooks_->isDialogOpen()) return;
    int x = 0;
    int y = 0;
    if (hooks_->cursorPosition(&x, &y)) hover(x, y);
}

namespace {

// The time until the step that takes `timer` past `turn`, `clock` of the
// next step already gathered.
float untilPast(float timer, float turn, float clock) {
    const float steps = std::floor((turn - timer) / CGameBoard::kStepMs) + 1.0f;
    const float ms = steps * CGameBoard::kStepMs - clock;
    return ms > 0.0f ? ms : 0.0f;
}

}  // namespace

float CGameBoard::stillFor() const {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    // The end of a game counts down to the records, its banner dropping.
    if (endMomentRunning() && !hooks_->isDialogOpen()) return 0.0f;
    if (!inPlay_ || game_.state == PlayState::GameOver || hooks_->isDialogOpen()) return kNever;
    if (game_.state != PlayState::Playing || swapRunning() || !flying_.empty() || eatingRunning_)
        return 0.0f;
    if (game_.barDrains()) return 0.0f;  // the bar runs
    float still = kNever;
    const auto soonest = [&](float ms) { still = ms < still ? ms : still; };
    for (int k = 0; k < 2; ++k) {
        if (!bannerShows(k)) continue;
        if (bannerDelays_[k] < 0.0f) {
            // Flying away, until it has fallen below the picture.
            if (banners_[k].y < 480.0f) return 0.0f;
            continue;
        }
        if (!banners_[k].atRest()) return 0.0f;
        soonest(untilPast(0.0f, bannerDelays_[k], stepClock_));
    }
    for (const CPiece& p : pieces_) {
        if (p.y != static_cast<float>(p.homeY) || p.speed != 0.0f) return 0.0f;
        if (p.state == CPiece::Hovered) soonest(untilPast(p.hoverTimer, 120.0f, stepClock_));
        if (p.sparkling) {
            soonest(untilPast(p.sparkleTimer, 100.0f, stepClock_));
            soonest(untilPast(p.sparkleTime, 10000.0f, stepClock_));
        }
    }
    // The hint turns available.
    if (game_.hintCooldown > 0.0f) soonest(untilPast(0.0f, game_.hintCooldown, stepClock_));
    return still;
}
