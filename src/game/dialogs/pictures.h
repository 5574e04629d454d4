// Moved to game/common/pictures.h; this path stays only until the branches in flight are
// merged.
#pragma once

#include "game/common/pictures.h"
