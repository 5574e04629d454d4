// The way from the menu's New Game to a running game, as one state machine:
// the restart question when a game would be lost, the name entry and the
// help before the first game of a run, and last the choice of the mode.
// Each step opens its dialog; the dialog's answer moves the flow on.
#pragma once

#include <cstdint>

#include "game/common/game_values.h"

namespace velmora {

struct GameContext;

// The steps in the order they come; a step with nothing to ask is passed.
enum class NewGameStep : std::int32_t {
    Idle,            // nothing pending: the menu is open, or a game runs
    ConfirmRestart,  // a running or saved game would be lost
    EnterName,       // the run's first game, and no player name stored
    ShowHelp,        // the run's first game, and the help is wanted
    ChooseMode,      // the mode choice, whose Play starts the game
};

// Each move acts on the board and the options of `game`. The game's owner
// makes one for each game and hands it on in the context.
class NewGameFlow {
public:
    // The menu's New Game, offering `mode` first.
    void begin(GameContext& game, GameMode mode);
    // The open step's dialog lets the game go on: the restart confirmed, the
    // name entered, the help closed. With nothing pending it begins anew
    // with the mode offered last.
    void goOn(GameContext& game);
    // The mode choice's answer: remembered for the next new game, and the
    // game starts in `mode`.
    void play(GameContext& game, GameMode mode);
    // The menu opened: whatever was pending is dropped.
    void drop() { step_ = NewGameStep::Idle; }
    // The menu's Continue: the game continued is the run's first, so the
    // next new game asks for no name and shows no help.
    void continued() { firstGame = false; }
    NewGameStep step() const { return step_; }

    GameMode chosenMode = GameMode::Untimed;  // of the last begin, offered first
    bool firstGame = true;                    // no game started from the menu in this run yet

private:
    // The first step after `done` that has something to ask.
    NewGameStep stepAfter(const GameContext& game, NewGameStep done) const;
    void enter(GameContext& game, NewGameStep step);

    NewGameStep step_ = NewGameStep::Idle;
};

// The moves of the flow of `game` (GameContext::newGame), for the dialogs
// that make them.
void beginNewGame(GameContext& game, GameMode mode);
void beginChosenGame(GameContext& game);
void playChosenMode(GameContext& game, GameMode mode);

}  // namespace velmora
