// What the application's frame loop calls in the game: once a frame the
// game's update and drawing, then the open dialog over it; once at the end,
// the save on close.
#pragma once

#include "framework/core/object.h"

// Routes the frame's input and notices, then lets the play screen advance
// the board and draw it, the side panel and the effects into its layer.
class CUpdateGameFrame : public QF_Callback {
public:
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}
};

// After the game's frame: darkens it and draws the open dialog over it.
class CDrawOpenDialog : public QF_Callback {
public:
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}
};

// How long, in milliseconds, the game's picture will stand still unless
// the player acts: what the application waits for at rest.
double gameStillTime();

// When the window closes: saves an unfinished game.
class CSaveOnClose : public QF_Callback {
public:
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}
};
