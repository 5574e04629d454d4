/*
 * Drives the questions before a new game. begin() and goOn() ask stepAfter() for the next step
 * that applies, and enter() records it and opens its dialog; play() ends the sequence and starts
 * the board. The state lives in the NewGameFlow held by the context, and the free functions at the
 * end only forward to it.
 */
#include "game/dialogs/new_game_flow.h"

#include "game/board/game_board.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/options_service.h"
#include "game/persistence/player_name.h"

namespace velmora {

namespace {

// A saved game counts as well as a running one; without a board there is nothing to lose.
bool gameWouldBeLost(const GameContext& game) {
    const CGameBoard* b = game.board;
    return b && (b->isGameRunning() || b->hasSavedGame());
}

bool nameMissing(const GameContext& game) {
    char name[256] = {};
    readPlayerName(name, sizeof name, *game.store);
    return trimmedName(name).empty();
}

// Nothing stored reads as the defaults, which show the help.
bool helpWanted(const GameContext& game) { return game.options->options().showHelp != 0; }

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

// Entered at the finished step, the cases fall through the later questions until one applies. With
// a saved game, firstGame set, a name stored and help wanted, Idle gives ConfirmRestart, that
// gives ShowHelp, and that gives ChooseMode. Once firstGame is false, only the restart question
// can come before the mode.
NewGameStep NewGameFlow::stepAfter(const GameContext& game, NewGameStep done) const {
    switch (done) {
        case NewGameStep::Idle:
        case NewGameStep::ChooseMode:  // asked again: from the start
            if (gameWouldBeLost(game)) return NewGameStep::ConfirmRestart;
            [[fallthrough]];
        case NewGameStep::ConfirmRestart:
            if (firstGame && nameMissing(game)) return NewGameStep::EnterName;
            [[fallthrough]];
        case NewGameStep::EnterName:
            if (firstGame && helpWanted(game)) return NewGameStep::ShowHelp;
            [[fallthrough]];
        case NewGameStep::ShowHelp:
            break;
    }
    return NewGameStep::ChooseMode;
}

void NewGameFlow::enter(GameContext& game, NewGameStep step) {
    step_ = step;
    game.dialogs->openDialog(dialogOf(step));
}

void NewGameFlow::begin(GameContext& game, GameMode mode) {
    // Set before enter(), because the mode dialog reads chosenMode as it opens.
    chosenMode = mode;
    enter(game, stepAfter(game, NewGameStep::Idle));
}

void NewGameFlow::goOn(GameContext& game) { enter(game, stepAfter(game, step_)); }

void NewGameFlow::play(GameContext& game, GameMode mode) {
    CGameBoard* board = game.board;
    chosenMode = mode;
    writeModeChoice(mode, *game.store);
    // Back to Idle before the game starts, so a later goOn() begins from the restart question.
    step_ = NewGameStep::Idle;
    game.dialogs->openDialog(kNoDialog);
    if (board) board->startNewGame(mode);
    firstGame = false;
}

void beginNewGame(GameContext& game, GameMode mode) { game.newGame->begin(game, mode); }

void beginChosenGame(GameContext& game) { game.newGame->goOn(game); }

void playChosenMode(GameContext& game, GameMode mode) { game.newGame->play(game, mode); }

}  // namespace velmora
