#include "game/app/dialog_table.h"

#include "game/app/globals.h"
#include "game/dialogs/credits_dialog.h"
#include "game/dialogs/exit_dialog.h"
#include "game/dialogs/game_end_dialogs.h"
#include "game/dialogs/help_dialog.h"
#include "game/dialogs/input_name_dialog.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/dialogs/notice_dialog.h"
#include "game/dialogs/options_dialog.h"
#include "game/dialogs/records_dialog.h"
#include "game/dialogs/restart_dialog.h"

namespace velmora {

// Slots not named here stay empty; opening one does nothing.
void createDialogs(Globals& g) {
    g.dialogs[kMainMenuSlot] = new CMainMenuDialog(170, 110, 300, 260);
    g.dialogs[kOptionsSlot] = new COptionsDialog(120, 45, 400, 390);
    g.dialogs[kHelpSlot] = new CHelpDialog(60, 30, 520, 420);
    g.dialogs[kRecordsSlot] = new CRecordsDialog(80, 30, 480, 420);
    g.dialogs[kNameEntrySlot] = new CInputNameDialog(173, 160, 294, 160);
    g.dialogs[kNoticeSlot] = new CNoticeDialog(120, 150, 400, 180);
    g.dialogs[kExitSlot] = new CExitDialog(130, 165, 380, 150);
    g.dialogs[kCreditsSlot] = new CCreditsDialog(150, 65, 340, 350);
    g.dialogs[kNoMovesSlot] = new CNoMovesDialog(170, 170, 300, 140);
    g.dialogs[kTimeOverSlot] = new CTimeOverDialog(170, 170, 300, 140);
    g.dialogs[kRestartSlot] = new CRestartDialog(130, 150, 380, 180);
}

void deleteDialogs(Globals& g) {
    for (CDialogBox*& dialog : g.dialogs) {
        delete dialog;
        dialog = nullptr;
    }
    g.openedDialog = nullptr;
}

}  // namespace velmora
