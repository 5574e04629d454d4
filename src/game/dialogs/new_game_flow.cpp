#include "game/dialogs/new_game_flow.h"

#include "game/board/game_board.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/persistence/mode_choice.h"
#include "game/common/game_context.h"
#include "game/persistence/options_service.h"
#include "game/persistence/player_name.h"
#include "game/common/game_values.h"

namespace velmora {
NewGameFlow& newGameFlow() {
    static NewGameFlow flow;
    return flow;
}

void beginNewGame(GameContext& game, int mode) {
    NewGameFlow& flow = newGameFlow();
    CGameBoard* board = game.board;
    auto* menu = game.dialogs->installedDialogAs<CMainMenuDialog>(kMainMenuSlot);
    // Without a menu nothing is pending, as right after it opens.
    std::int32_t nothing = CMainMenuDialog::kNothingPending;
    std::int32_t& state = menu ? menu->menuState() : nothing;
    flow.chosenMode = mode;

    if (state != CMainMenuDialog::kRestartPending && board &&
        (board->isGameRunning() || board->hasSavedGame())) {
        state = CMainMenuDialog::kRestartPending;
        game.dialogs->openDialog(kRestartSlot);
        return;
    }
    if (flow.firstGame) {
        char name[256] = {};
        readPlayerName(name, sizeof name);
        if (trimmedName(name).empty()) {
            game.dialogs->openDialog(kNameEntrySlot);
            state = CMainMenuDialog::kNothingPending;
            return;
        }
    }
    if (state == CMainMenuDialog::kNothingPending || state == CMainMenuDialog::kRestartPending) {
        // Nothing stored reads as the defaults, which show the help.
        if (flow.firstGame && game.options->options().showHelp != 0) {
            state = CMainMenuDialog::kHelpPending;
            game.dialogs->openDialog(kHelpSlot);
            return;
        }
    }
    game.dialogs->openDialog(kModeSlot);
}

void beginChosenGame(GameContext& game) { beginNewGame(game, newGameFlow().chosenMode); }

void playChosenMode(GameContext& game, int mode) {
    CGameBoard* board = game.board;
    NewGameFlow& flow = newGameFlow();
    flow.chosenMode = mode;
    writeModeChoice(mode);
    game.dialogs->openDialog(kNoDialog);
    if (board) board->startNewGame(mode);
    flow.firstGame = false;
}

}  // namespace velmora
