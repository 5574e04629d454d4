#include "game/dialogs/exit_dialog.h"

#include "framework/components/component.h"
#include "game/app/globals.h"
#include "game/dialogs/dialog_switch.h"
#include "game/screen/game_screen.h"

namespace {

void yes() {
    velmora::Globals& g = velmora::globals();
    if (g.gameScreen) g.gameScreen->saveGame();
    if (g.application) g.application->quit();
}

void no() { velmora::openDialog(velmora::globals().previousDialogSlot); }

}  // namespace

CExitDialog::CExitDialog(int x, int y, int width, int height)
    : CDialogBox(x, y, width, height), question_(makeLabel(40, 40, 84)) {
    addButton(60, 100, 45, 46, &yes);
    addButton(200, 100, 47, 48, &no);
}

CExitDialog::~CExitDialog() = default;
