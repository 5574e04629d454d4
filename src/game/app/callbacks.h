// The three per-frame callbacks the game registers with the application.
#pragma once

#include "framework/core/object.h"

// The update callback: updates the game and draws the frame.
class CLoop : public QF_Callback {
public:
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}
};

// The post-render callback: draws what lies over the game (dialogs).
class CPRLoop : public QF_Callback {
public:
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}
};

// How long, in milliseconds, the game's picture will stand still unless
// the player acts: what the application waits for at rest.
double gameStillTime();

// The close callback: saves an unfinished game.
class CCloseLoop : public QF_Callback {
public:
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}
};
