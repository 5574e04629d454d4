#include "game/dialogs/new_game_flow.h"

#include "game/common/globals.h"
#include "game/board/game_board.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/common/game_values.h"

namespace velmora {
NewGameFlow& newGameFlow() {
    static NewGameFlow flow;
    return flow;
}

void beginNewGame(GameMode mode) {
    NewGameFlow& flow = newGameFlow();
    CGameBoard* board = globals().board;
    CMainMenuDialog* menu = CMainMenuDialog::instance();
    // Without a menu nothing is pending, as right after it opens.
    std::int32_t nothing = CMainMenuDialog::kNothingPending;
    std::int32_t& state = menu ? menu->menuState() : nothing;
    flow.chosenMode = mode;

    if (state != CMainMenuDialog::kRestartPending && board &&
        (board->isGameRunning() || board->hasSavedGame())) {
        state = CMainMenuDialog::kRestartPending;
        openDialog(kRestartSlot);
        return;
    }
    if (flow.firstGame) {
        char name[256] = {};
        readPlayerName(name, sizeof name);
        if (trimmedName(name).empty()) {
            openDialog(kNameEntrySlot);
            state = CMainMenuDialog::kNothingPending;
            return;
        }
    }
    if (state == CMainMenuDialog::kNothingPending || state == CMainMenuDialog::kRestartPending) {
        OptionsRecord options;
        const bool read = readOptions(options);
        if (flow.firstGame && (!read || options.showHelp != 0)) {
            state = CMainMenuDialog::kHelpPending;
            openDialog(kHelpSlot);
            return;
        }
    }
    openDialog(kModeSlot);
}

void beginChosenGame() { beginNewGame(newGameFlow().chosenMode); }

void playChosenMode(GameMode mode) {
    NewGameFlow& flow = newGameFlow();
    flow.chosenMode = mode;
    writeModeChoice(mode);
    openDialog(kNoDialog);
    if (CGameBoard* board = globals().board) board->startNewGame(mode);
    flow.firstGame = false;
}

}  // namespace velmora
