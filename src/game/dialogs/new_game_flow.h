// The way from the menu's new-game choice to a running game: the restart
// confirmation when a game would be lost, the name entry and the help
// before the first game of a run, and last the choice of the mode.
#pragma once

#include <cstdint>

namespace velmora {
struct GameContext;
}

namespace velmora {

struct NewGameFlow {
    std::int32_t chosenMode = 0;  // the mode of the last beginNewGame, offered first
    bool firstGame = true;        // no game started from the menu in this run yet
};

NewGameFlow& newGameFlow();

// Opens the dialog that has to come next for a new game; the confirmation,
// the name entry and the help come back through beginChosenGame, and the
// mode choice, offering `mode` first, ends it with playChosenMode.
// All act on the board and the options of `game`.
void beginNewGame(GameContext& game, int mode);
void beginChosenGame(GameContext& game);
// The mode choice's answer: remembers it for the next new game and starts
// the game in `mode`.
void playChosenMode(GameContext& game, int mode);

}  // namespace velmora
