// One cell's piece: its picture, where it rests, where it is, how it moves,
// and the state of its overlays.
#pragma once

#include <cstdint>
#include "game/common/picture_numbers.h"

class CPiece {
public:
    // Pictures of the piece kinds: kind k is picture kFirstKind + k.
    static constexpr int kFirstKind = velmora::picture::kFirstFood;
    static constexpr int kKinds = velmora::picture::kFoodKinds;
    static constexpr int kHiddenFace = velmora::picture::kHiddenFace;

    enum State : std::int32_t { Normal = 0, Hovered = 1, Selected = 2, Swapping = 3 };

    void setPicture(int picture);
    void setHome(int x, int y) {
        homeX = x;
        homeY = y;
    }
    void setPosition(int x, int y);
    void setState(int state);
    void setSparkle(bool on);
    void setRevealed(bool on) { revealed = on; }
    bool getRevealed() const { return revealed; }
    int getPicture() const { return picture; }
    // The picture it shows: its food, striped or bursting when special.
    int look() const;
    int getState() const { return state; }
    int getX() const { return static_cast<int>(x); }
    int getY() const { return static_cast<int>(y); }

    float acceleration = 0.0f;  // pixels per second squared, downwards
    float speed = 0.0f;         // pixels per second, positive downwards
    std::int32_t picture = 0;
    std::int32_t homeX = 0;
    std::int32_t homeY = 0;
    float x = 0.0f;
    float y = 0.0f;
    float previousY = -100000.0f;
    float drift = 0.0f;  // sideways factor while flying off the board
    std::int32_t state = Normal;
    bool sparkling = false;
    bool revealed = true;     // false: shows the hidden face
    std::int8_t special = 0;  // the Power game's special food (power::Special)
    float hoverTimer = 0.0f;
    float sparkleTimer = 0.0f;
    std::int32_t hoverFrame = 0;
    std::int32_t sparkleFrame = 0;
    std::int32_t hoverStep = 1;
    std::int32_t sparkleStep = 1;
    float sparkleTime = 0.0f;
};
