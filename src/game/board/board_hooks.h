// What the board asks of the game around it: the dialogs, the sounds, the
// effects, the panel labels and the drawing. Every call has a neutral
// default, so the rules run whole with no window (tests use it that way);
// the play screen overrides what it provides.
#pragma once

#include "game/common/game_values.h"

class CGameBoard;
struct EmitterParams;

class CBoardHooks {
public:
    virtual ~CBoardHooks() = default;

    // The board opens the main menu, the records, no moves and time over.
    virtual bool isDialogOpen() const { return false; }
    virtual void openDialog(velmora::DialogSlot /*slot*/) {}
    virtual void playSound(velmora::SoundSlot /*slot*/) {}
    // The cursor in the window's client coordinates; false when unknown.
    virtual bool cursorPosition(int* /*x*/, int* /*y*/) const { return false; }

    // The particle system: places a copy of an emitter, and runs and draws
    // a frame of it (it draws from the board's random source too).
    virtual void placeEmitter(const EmitterParams& /*params*/) {}
    virtual void updateParticles(float /*t*/) {}

    // A line (a run of eaten cells, joined) earned `points`; its middle is at
    // (x, y) on the screen. `cascade` counts the eating passes since the
    // board last rested without a line: 1 for the swap's own line.
    virtual void lineEaten(int /*points*/, float /*x*/, float /*y*/, int /*cascade*/) {}
    // The Power game: a special food (power::Special) went off at (x, y), the
    // middle of its cell on the screen, and earned `bonus`.
    virtual void specialSetOff(int /*special*/, int /*bonus*/, float /*x*/, float /*y*/) {}

    // The eating animation's frame (0 to 3) and the level panel's numbers.
    virtual void setEatingFrame(int /*frame*/) {}
    virtual void setLevelText(const char* /*text*/) {}
    virtual void setMovesText(const char* /*text*/) {}

    // Drawing, called in the frame's order by the board's update.
    virtual void drawBoard(const CGameBoard& /*board*/) {}  // background, panel, time bar
    virtual void drawPieces(const CGameBoard& /*board*/) {}
    virtual void drawSwap(const CGameBoard& /*board*/) {}
    virtual void drawFlyingPieces(const CGameBoard& /*board*/) {}
    virtual void drawBanner(const CGameBoard& /*board*/, int /*k*/) {}
};
