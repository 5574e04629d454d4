#include "game/board/game_state.h"

#include <cmath>

#include "game/board/saved_game.h"

int CGameState::goalOf(int level) { return level < 30 ? 5000 * level + 50000 : 200000; }

void CGameState::begin(velmora::GameMode gameMode) {
    mode = gameMode;
    state = PlayState::LevelStarting;
    hintCooldown = 0.0f;
    score = 0;
    level = 0;
}

void CGameState::addScore(int points) {
    // A score edited up to the limit must not wrap round in a long game.
    score = score > kMaxScore - points ? kMaxScore : score + points;
}

void CGameState::dealBar() {
    timeBar = barDrains() ? goal() / 2 : 0;
    barCarry = 0.0f;
}

void CGameState::fillBar() {
    timeBar += 1000;
    if (timeBar > goal()) timeBar = goal();
}

void CGameState::drainBar(float t) {
    const float d = level <= 30 ? static_cast<float>(level) * t * 0.06666667f : 2.0f * t;
    // The Power game's bar drains at half the timed game's pace. The bar
    // keeps whole units: what is left of a unit is carried to the next step
    // instead of being drained whole, so short steps drain no faster than
    // long ones.
    const float pace = mode == velmora::GameMode::Power ? 0.5f : 1.0f;
    barCarry += pace * (t / 3.0f + d);
    const float whole = std::floor(barCarry);
    barCarry -= whole;
    timeBar -= static_cast<std::int32_t>(whole);
}

void CGameState::chargeHint() {
    score -= 100;
    timeBar -= 5000;
    hintCooldown = 10000.0f;
    if (score < 0) score = 0;
    if (timeBar < 0) timeBar = 0;
}
