/*
 * Turns one game's life into an exit code: 1 when start() fails, 0 once the loop ends.
 */
#include "game/app/game_main.h"

#include "game/app/game.h"

namespace velmora {

int gameMain(CSettingsStore& store, void* instance, ScreenChoice screen,
             const GameStarted& started) {
    CGame game(store);
    if (!game.start(instance, screen)) return 1;
    if (started) started(game.context());
    game.run();
    return 0;
}

}  // namespace velmora
