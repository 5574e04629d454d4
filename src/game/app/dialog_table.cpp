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
void createDialogs(GameContext& context) {
    installDialog(kMainMenuSlot, new CMainMenuDialog(context, 170, 110, 300, 260));
    installDialog(kOptionsSlot, new COptionsDialog(context, 120, 45, 400, 390));
    installDialog(kHelpSlot, new CHelpDialog(context, 60, 30, 520, 420));
    installDialog(kRecordsSlot, new CRecordsDialog(context, 80, 12, 480, 456));
    installDialog(kNameEntrySlot, new CInputNameDialog(context, 140, 160, 360, 160));
    installDialog(kNoticeSlot, new CNoticeDialog(context, 120, 150, 400, 180));
    installDialog(kExitSlot, new CExitDialog(context, 130, 165, 380, 150));
    installDialog(kCreditsSlot, new CCreditsDialog(context, 150, 65, 340, 350));
    installDialog(kModeSlot, new CModeDialog(context, 100, 45, 440, 340));
    installDialog(kNoMovesSlot, new CNoMovesDialog(context, 170, 170, 300, 140));
    installDialog(kTimeOverSlot, new CTimeOverDialog(context, 170, 170, 300, 140));
    installDialog(kRestartSlot, new CRestartDialog(context, 130, 150, 380, 180));
    installDialog(kPauseSlot, new CPauseDialog(context, 260, 128, 280, 190));
}

void deleteDialogs() { removeDialogs(); }

}  // namespace velmora
