#include "game/dialogs/dialog_switch.h"

#include "framework/core/dd_surface.h"
#include "framework/core/layer.h"
#include "game/app/globals.h"
#include "game/dialogs/dialog_box.h"
#include "game/dialogs/dialog_music.h"
#include "game/screen/game_screen.h"

namespace velmora {

namespace {

CDialogBox* dialogAt(int slot) {
    if (slot < 0 || slot >= kDialogSlotCount) return nullptr;
    return globals().dialogs[slot];
}

QF_LayerI* gameLayer() {
    auto* screen = implOf<QF_ScreenI>(globals().gameScreen);
    return screen ? screen->getLastLayer() : nullptr;
}

}  // namespace

void openDialog(DialogSlot slot) {
    Globals& g = globals();
    if (slot == g.currentDialogSlot) return;
    CDialogBox* dialog = nullptr;
    if (slot != kNoDialog) {
        dialog = dialogAt(slot);
        // Nothing stands there to take the input.
        if (!dialog) return;
    }
    g.previousDialogSlot = g.currentDialogSlot;
    g.openedDialog = dialog;
    if (dialog) dialog->onOpen(gameLayer());
    // Without an input screen the window's own screen, the play screen,
    // gets the input again.
    if (g.applicationImpl) g.applicationImpl->setInputScreen(implOf<QF_ScreenI>(dialog));
    g.currentDialogSlot = slot;
    followDialogMusic(g.currentDialogSlot, g.previousDialogSlot);
}

void drawOpenDialog(QF_LayerI* layer, float elapsedMs, bool active) {
    CDialogBox* dialog = globals().openedDialog;
    if (!dialog) return;
    QF_ddSurface* surface = layer ? layer->getSurface() : nullptr;
    if (active && surface) surface->adjustBrightness(0, 0, 640, 480, 80, 2);
    dialog->beforeDraw(elapsedMs);
    dialog->drawOn(layer);
    dialog->afterDraw(elapsedMs);
}

}  // namespace velmora
