// Moved to game/common/globals.h; this path stays only until the branches in flight are
// merged.
#pragma once

#include "game/common/globals.h"
