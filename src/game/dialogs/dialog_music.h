// Moved to game/sound/dialog_music.h; this path stays only until the branches in flight are
// merged.
#pragma once

#include "game/sound/dialog_music.h"
