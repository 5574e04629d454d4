#include "game/screen/game_screen.h"

#include "framework/core/dd_surface.h"
#include "framework/core/layer.h"
#include "game/dialogs/dialog_switch.h"

namespace {
// The warm backdrop shown until the board and its panel draw over it.
const QF_Colour kBackdrop = QF_Colour::rgb(0x3B, 0x24, 0x1A);
}  // namespace

CGameScreen::CGameScreen(QF_Implementation* window) : QF_Screen(window) {
    addLayer(1, 0);
    if (auto* screen = implOf<QF_ScreenI>(this)) layer_ = screen->getLastLayer();
}

CGameScreen::~CGameScreen() = default;

void CGameScreen::update(float elapsedMs, bool active) {
    QF_ddSurface* surface = layer_ ? layer_->getSurface() : nullptr;
    if (surface) surface->fillSurface(kBackdrop);
    lastElapsed_ = elapsedMs;
    if (!active) {
        // The window has just lost focus: show the paused, darkened picture.
        postRender(elapsedMs, false);
        if (surface) surface->adjustBrightness(0, 0, 640, 480, 120, 2);
    }
}

// The open dialog over the game, with the elapsed time the game last got.
void CGameScreen::postRender(float, bool active) {
    velmora::drawOpenDialog(layer_, lastElapsed_, active);
}

// A running game is saved once the screen owns its board.
void CGameScreen::saveGame() {}
