#include "game/board/piece.h"

void CPiece::setPicture(int p) { picture = p; }

void CPiece::setPosition(int px, int py) {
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
