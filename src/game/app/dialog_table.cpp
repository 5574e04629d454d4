/*
 * Fills the dialog switch of a game context with one new dialog per named slot, and empties it
 * again. Both functions work through context.dialogs, which must be set before either is called.
 * No pointer to a dialog is kept here, so deleteDialogs leaves the removal to the switch.
 */
#include "game/app/dialog_table.h"

#include "game/common/game_context.h"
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
    // Read as left, top, width and height, most rectangles are centred on 640 by 480: here 2 * 170
    // + 300 = 640 and 2 * 110 + 260 = 480. A change of size needs a matching change of position to
    // stay centred.
    context.dialogs->installDialog(kMainMenuSlot, new CMainMenuDialog(context, 170, 110, 300, 260));
    context.dialogs->installDialog(kOptionsSlot, new COptionsDialog(context, 120, 45, 400, 390));
    context.dialogs->installDialog(kHelpSlot, new CHelpDialog(context, 60, 30, 520, 420));
    context.dialogs->installDialog(kRecordsSlot, new CRecordsDialog(context, 80, 12, 480, 456));
    context.dialogs->installDialog(kNameEntrySlot,
                                   new CInputNameDialog(context, 140, 160, 360, 160));
    context.dialogs->installDialog(kNoticeSlot, new CNoticeDialog(context, 120, 150, 400, 180));
    context.dialogs->installDialog(kExitSlot, new CExitDialog(context, 130, 165, 380, 150));
    context.dialogs->installDialog(kCreditsSlot, new CCreditsDialog(context, 150, 65, 340, 350));
    // Centred across only: its middle lies at 45 + 340 / 2 = 215, which is 25 above 240.
    context.dialogs->installDialog(kModeSlot, new CModeDialog(context, 100, 45, 440, 340));
    context.dialogs->installDialog(kNoMovesSlot, new CNoMovesDialog(context, 170, 170, 300, 140));
    context.dialogs->installDialog(kTimeOverSlot, new CTimeOverDialog(context, 170, 170, 300, 140));
    context.dialogs->installDialog(kRestartSlot, new CRestartDialog(context, 130, 150, 380, 180));
    // Off centre both ways: its middle is at 260 + 140 = 400 across and 128 + 95 = 223 down.
    context.dialogs->installDialog(kPauseSlot, new CPauseDialog(context, 260, 128, 280, 190));
}

void deleteDialogs(GameContext& context) { context.dialogs->removeDialogs(); }

}  // namespace velmora
