// The game's own state, apart from the board's cells and their motion:
// which game is played, where it stands, its score, level, time bar and the
// hint's cooldown, with the rules that touch these alone.
#pragma once

#include <cstdint>

#include "game/common/game_values.h"

// Where the game stands; the numbers are those a saved game keeps.
enum class PlayState : std::int32_t {
    Playing = 0,
    LevelStarting = 1,  // the level is dealt, its banner dropping in
    LevelComplete = 2,  // the bar is full: the pieces fly off
    GameLost = 3,       // after the game's end, the pieces fall away
    GameOver = 4,
};

constexpr std::int32_t stateNumber(PlayState state) { return static_cast<std::int32_t>(state); }
// Back from a number already known to be a state.
constexpr PlayState stateOfNumber(std::int32_t number) { return static_cast<PlayState>(number); }

class CGameState {
public:
    // The units of the bar that complete `level` (from 0).
    static int goalOf(int level);
    int goal() const { return goalOf(level); }

    // A game of `mode` from its first level with no score; the level still
    // has to be dealt.
    void begin(velmora::GameMode gameMode);
    // Adds `points`, stopping at the highest score rather than wrapping.
    void addScore(int points);

    // The timed and the Power games' bar drains; the others' only fills.
    bool barDrains() const {
        return mode == velmora::GameMode::Timed || mode == velmora::GameMode::Power;
    }
    // A level is dealt: the bar half full where it drains, else empty.
    void dealBar();
    // An eaten piece fills the bar, up to the goal.
    void fillBar();
    // `t` milliseconds of a draining bar.
    void drainBar(float t);
    // A line or a press on the board brings a bar the hint overdrew back
    // to empty.
    void clampBar() {
        if (timeBar < 0) timeBar = 0;
    }

    // Counts the hint's cooldown down while the game is played.
    void coolHint(float t) {
        if (state == PlayState::Playing && hintCooldown >= 0.0f) hintCooldown -= t;
    }
    // What a hint costs: score and bar, and a wait for the next one.
    void chargeHint();
    // The hint is to be had: cooled, and where the bar drains, enough of it.
    bool hintAffordable() const {
        return hintCooldown <= 0.0f && (!barDrains() || timeBar > 10000);
    }

    velmora::GameMode mode = velmora::GameMode::Untimed;
    PlayState state = PlayState::LevelStarting;
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t timeBar = 0;
    float barCarry = 0.0f;  // the part of a unit drained but not yet taken
    float hintCooldown = 0.0f;
};
