/*
 * Changes a piece's picture, position and overlay state, and picks the picture it shows. Setting
 * the state it already has changes nothing, while a new state or any sparkle call restarts that
 * overlay's animation counters.
 */
#include "game/board/piece.h"

#include "game/board/power_rules.h"

void CPiece::setPicture(int p) { picture = p; }

void CPiece::setPosition(int px, int py) {
    // Compares whole pixels, so a piece at 10.7 sent to 10 keeps its fraction when the other
    // coordinate matches too.
    if (px == getX() && py == getY()) return;
    x = static_cast<float>(px);
    y = static_cast<float>(py);
}

void CPiece::setState(int s) {
    if (s == state) return;
    state = s;
    hoverFrame = 0;
    hoverStep = 1;
    hoverTimer = 0.0f;
}

void CPiece::setSparkle(bool on) {
    sparkling = on;
    sparkleFrame = 0;
    sparkleStep = 1;
    sparkleTimer = 0.0f;
    sparkleTime = 0.0f;
}

int CPiece::look() const {
    const int kind = picture - kFirstKind;
    if (kind < 0 || kind >= kKinds) return picture;
    switch (special) {
        case power::kStripedRow:
            return velmora::picture::kFirstStripedAcross + kind;
        case power::kStripedColumn:
            return velmora::picture::kFirstStripedDown + kind;
        case power::kBurst:
            return velmora::picture::kFirstBurstFood + kind;
        default:
            return picture;
    }
}
