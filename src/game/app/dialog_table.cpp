#include "game/app/dialog_table.h"

#include "game/app/globals.h"
#include "game/dialogs/credits_dialog.h"
#include "game/dialogs/exit_dialog.h"
#include "game/dialogs/game_end_dialogs.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/dialogs/options_dialog.h"
#include "game/dialogs/restart_dialog.h"

namespace velmora {

// Slots whose dialogs are still to come stay empty; opening one does
// nothing.
void createDialogs(Globals& g) {
    g.dialogs[0] = new CMainMenuDialog(170, 110, 300, 260);
    g.dialogs[1] = new COptionsDialog(120, 45, 400, 390);
    g.dialogs[6] = new CExitDialog(130, 165, 380, 150);
    g.dialogs[7] = new CCreditsDialog(150, 65, 340, 350);
    g.dialogs[10] = new CNoMovesDialog(170, 170, 300, 140);
    g.dialogs[11] = new CTimeOverDialog(170, 170, 300, 140);
    g.dialogs[12] = new CRestartDialog(130, 150, 380, 180);
}

void deleteDialogs(Globals& g) {
    for (CDialogBox*& dialog : g.dialogs) {
        delete dialog;
        dialog = nullptr;
    }
    g.openedDialog = nullptr;
}

}  // namespace velmora
