#include "game/app/callbacks.h"

#include "game/common/globals.h"
#include "game/app/settings_notice.h"
#include "game/screen/game_screen.h"

void CLoop::invoke(float elapsedMs, bool active) {
    velmora::showSettingsNoticeIfDue();
    if (CGameScreen* screen = velmora::globals().gameScreen) screen->update(elapsedMs, active);
}

void CPRLoop::invoke(float elapsedMs, bool active) {
    if (CGameScreen* screen = velmora::globals().gameScreen) screen->postRender(elapsedMs, active);
}

// Closing the window during a game keeps it for the next start.
void CCloseLoop::invoke(float, bool) {
    if (CGameScreen* screen = velmora::globals().gameScreen) screen->saveGame();
}
