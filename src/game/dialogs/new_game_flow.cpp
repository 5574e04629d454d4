#include "game/dialogs/new_game_flow.h"

#include "game/board/game_board.h"
#include "game/common/globals.h"
#include "game/dialogs/dialog_switch.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"

namespace velmora {

namespace {

CGameBoard* board() { return globals().board; }

bool gameWouldBeLost() {
    const CGameBoard* b = board();
    return b && (b->isGameRunning() || b->hasSavedGame());
}

bool nameMissing() {
    char name[256] = {};
    readPlayerName(name, sizeof name);
    return trimmedName(name).empty();
}

// Without stored options the help shows, as the options' default says.
bool helpWanted() {
    OptionsRecord options;
    return !readOptions(options) || options.showHelp != 0;
}

DialogSlot dialogOf(NewGameStep step) {
    switch (step) {
        case NewGameStep::ConfirmRestart:
            return kRestartSlot;
        case NewGameStep::EnterName:
            return kNameEntrySlot;
        case NewGameStep::ShowHelp:
            return kHelpSlot;
        case NewGameStep::ChooseMode:
            return kModeSlot;
        case NewGameStep::Idle:
            break;
    }
    return kNoDialog;
}

}  // namespace

NewGameFlow& newGameFlow() {
    static NewGameFlow flow;
    return flow;
}

NewGameStep NewGameFlow::stepAfter(NewGameStep done) const {
    switch (done) {
        case NewGameStep::Idle:
        case NewGameStep::ChooseMode:  // asked again: from the start
            if (gameWouldBeLost()) return NewGameStep::ConfirmRestart;
            [[fallthrough]];
        case NewGameStep::ConfirmRestart:
            if (firstGame && nameMissing()) return NewGameStep::EnterName;
            [[fallthrough]];
        case NewGameStep::EnterName:
            if (firstGame && helpWanted()) return NewGameStep::ShowHelp;
            [[fallthrough]];
        case NewGameStep::ShowHelp:
            break;
    }
    return NewGameStep::ChooseMode;
}

void NewGameFlow::enter(NewGameStep step) {
    step_ = step;
    openDialog(dialogOf(step));
}

void NewGameFlow::begin(GameMode mode) {
    chosenMode = mode;
    enter(stepAfter(NewGameStep::Idle));
}

void NewGameFlow::goOn() { enter(stepAfter(step_)); }

void NewGameFlow::play(GameMode mode) {
    chosenMode = mode;
    writeModeChoice(mode);
    step_ = NewGameStep::Idle;
    openDialog(kNoDialog);
    if (CGameBoard* b = board()) b->startNewGame(mode);
    firstGame = false;
}

}  // namespace velmora
