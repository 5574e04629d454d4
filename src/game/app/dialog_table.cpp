#include "game/app/dialog_table.h"

#include "game/dialogs/credits_dialog.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/exit_dialog.h"
#include "game/dialogs/game_end_dialogs.h"
#include "game/dialogs/help_dialog.h"
#include "game/dialogs/input_name_dialog.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/dialogs/mode_dialog.h"
#include "game/dialogs/notice_dialog.h"
#include "game/dialogs/options_dialog.h"
#include "game/dialogs/pause_dialog.h"
#include "game/dialogs/records_dialog.h"
#include "game/dialogs/restart_dialog.h"

namespace velmora {

// Slots not named here stay empty; opening one does nothing.
void createDialogs() {
    installDialog(kMainMenuSlot, new CMainMenuDialog(170, 110, 300, 260));
    installDialog(kOptionsSlot, new COptionsDialog(120, 45, 400, 390));
    installDialog(kHelpSlot, new CHelpDialog(60, 30, 520, 420));
    installDialog(kRecordsSlot, new CRecordsDialog(80, 12, 480, 456));
    installDialog(kNameEntrySlot, new CInputNameDialog(140, 160, 360, 160));
    installDialog(kNoticeSlot, new CNoticeDialog(120, 150, 400, 180));
    installDialog(kExitSlot, new CExitDialog(130, 165, 380, 150));
    installDialog(kCreditsSlot, new CCreditsDialog(150, 65, 340, 350));
    installDialog(kModeSlot, new CModeDialog(100, 45, 440, 340));
    installDialog(kNoMovesSlot, new CNoMovesDialog(170, 170, 300, 140));
    installDialog(kTimeOverSlot, new CTimeOverDialog(170, 170, 300, 140));
    installDialog(kRestartSlot, new CRestartDialog(130, 150, 380, 180));
    installDialog(kPauseSlot, new CPauseDialog(260, 128, 280, 190));
}

void deleteDialogs() { removeDialogs(); }

}  // namespace velmora
