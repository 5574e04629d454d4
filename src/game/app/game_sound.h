// Moved to game/sound/game_sound.h; this path stays only until the branches in flight are
// merged.
#pragma once

#include "game/sound/game_sound.h"
