#include "game/app/game_main.h"

#include "game/app/game.h"

namespace velmora {

int gameMain(void* instance, ScreenChoice screen) {
    CGame game;
    if (!game.start(instance, screen)) return 1;
    game.run();
    return 0;
}

}  // namespace velmora
