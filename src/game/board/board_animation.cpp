// The banners, the eating animation's frames and the pieces' overlay
// frames: motion the rules wait on or keep between frames.
#include <cmath>

#include "game/board/game_board.h"
#include "game/board/random.h"

void CGameBoard::startBanner(int picture, int k, float delay) {
    Banner& b = banners_[k];
    b.picture = picture;
    b.flySpeed = -30.0f;
    // Negative is upwards: at an acceleration of 500 the later flight climbs for about 60 ms, then
    // falls.
    b.dropSpeed = 25.0f;
    b.acceleration = 500.0f;
    b.drift = randomDrift(*random_);
    // Centred over the columns, it drops from above the screen to rest its
    // own height over the board's middle.
    b.x = static_cast<float>((kColumns * kCell - kBannerWidth) / 2 + kLeft);
    // Rest is at 223 - 160 = 63, a drop of 143 pixels from the start at -80.
    b.floorY = static_cast<float>(223 - 2 * kBannerHeight);
    b.y = static_cast<float>(-kBannerHeight);
    // Far from any real position, so the first step cannot pass for a banner that has stopped
    // moving.
    b.previousY = -1000.0f;
    bannerDelays_[k] = delay;
}

void CGameBoard::countDownBannerDelays(float t) {
    // A banner waits at rest before it flies away.
    for (int k = 0; k < 2; ++k) {
        // Counting stops once the delay is below zero; that sign is what switches updateBanner()
        // from dropping or waiting to flying away.
        if (bannerDelays_[k] >= 0.0f && banners_[k].atRest()) bannerDelays_[k] -= t;
    }
}

bool CGameBoard::bannerShows(int k) const {
    const Banner& b = banners_[k];
    return b.picture > 0 && b.floorY < 640.0f;
}

// Speeds are in pixels a second and `t` in milliseconds, hence the factors of 0.001. A negative
// delay means flight, a drop speed near zero means waiting, and anything else is the drop.
void CGameBoard::updateBanner(float t, int k) {
    Banner& b = banners_[k];
    if (!bannerShows(k)) return;
    if (bannerDelays_[k] < 0.0f) {
        b.flySpeed += t * b.acceleration * 0.001f;
        b.y += b.flySpeed * t * 0.001f;
        // The absolute speed keeps the sideways direction the same when the flight turns from
        // rising to falling.
        b.x += std::fabs(b.flySpeed) * b.drift * t * 0.001f;
        b.drift *= 1.0f - t * 0.001f;
        return;
    }
    if (std::fabs(b.dropSpeed) <= 0.01f) return;
    b.dropSpeed += t * b.acceleration * 0.001f;
    b.y += b.dropSpeed * t * 0.001f;
    if (b.y > b.floorY) {
        // Each landing turns the speed upwards at a third of its size: 240 becomes -80.
        b.dropSpeed = std::fabs(b.dropSpeed) * -0.33333334f;
        b.y = b.floorY - 0.5f;
    }
    // Settled when a step moved it less than 1.1 pixels and it is not falling at 5 or more. A
    // level that is starting waits for this moment to become playable.
    if (std::fabs(b.previousY - b.y) < 1.1f && b.dropSpeed < 5.0f) {
        b.dropSpeed = 0.0f;
        if (game_.state == PlayState::LevelStarting) game_.state = PlayState::Playing;
    }
    b.previousY = b.y;
}

// Frames run 1, 2, 3 and back to 0, each change waiting until the timer has dropped below zero.
void CGameBoard::stepEatingAnimation(float t) {
    if (eatingTimer_ >= 0.0f) {
        eatingTimer_ -= t;
        return;
    }
    if (!eatingRunning_) return;
    if (eatingFrame_ == 3) {
        eatingRunning_ = false;
        setEatingFrame(0);
        eatingTimer_ = 0.0f;
    } else {
        setEatingFrame(eatingFrame_ + 1);
        eatingTimer_ = 100.0f;
    }
}

void CGameBoard::animatePieces(float t) {
    if (game_.state != PlayState::Playing && game_.state != PlayState::LevelStarting) return;
    for (CPiece& p : pieces_) {
        p.hoverTimer += t;
        // The hover frame's turning stands still under reduced motion.
        if (p.hoverTimer > 120.0f && !calm_) {
            // The step turns round at both ends, so the frames go 0, 1, 2, 1, 0; the sparkle below
            // does the same over 0 to 3.
            p.hoverFrame += p.hoverStep;
            if (p.hoverFrame >= 2) p.hoverStep = -1;
            if (p.hoverFrame <= 0) p.hoverStep = 1;
            p.hoverTimer = 0.0f;
        }
        if (p.sparkling) {
            p.sparkleTimer += t;
            if (p.sparkleTimer > 100.0f) {
                p.sparkleFrame += p.sparkleStep;
                if (p.sparkleFrame >= 3) p.sparkleStep = -1;
                if (p.sparkleFrame <= 0) p.sparkleStep = 1;
                p.sparkleTimer = 0.0f;
            }
            p.sparkleTime += t;
            if (p.sparkleTime > 10000.0f) p.setSparkle(false);
        }
    }
}
