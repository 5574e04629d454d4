// Moved to game/common/game_values.h; this path stays only until the branches in flight are
// merged.
#pragma once

#include "game/common/game_values.h"
