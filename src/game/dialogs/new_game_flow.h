// The way from the menu's new-game choice to a running game: the restart
// confirmation when a game would be lost, the name entry and the help
// before the first game of a run.
#pragma once

#include <cstdint>

namespace velmora {

struct NewGameFlow {
    std::int32_t chosenMode = 0;  // the mode of the last beginNewGame
    bool firstGame = true;        // no game started from the menu in this run yet
};

NewGameFlow& newGameFlow();

// Starts a game in `mode`, or opens the dialog that has to come first; that
// dialog comes back through beginChosenGame.
void beginNewGame(int mode);
void beginChosenGame();

}  // namespace velmora
