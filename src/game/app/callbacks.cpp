#include "game/app/callbacks.h"

#include "game/app/globals.h"
#include "game/screen/game_screen.h"

void CLoop::invoke(float elapsedMs, bool active) {
    if (CGameScreen* screen = velmora::globals().gameScreen) screen->update(elapsedMs, active);
}

void CPRLoop::invoke(float elapsedMs, bool active) {
    if (CGameScreen* screen = velmora::globals().gameScreen) screen->postRender(elapsedMs, active);
}

// Saving the unfinished game arrives with the play screen's commands.
void CCloseLoop::invoke(float, bool) {}
