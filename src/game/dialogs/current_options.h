// The options in effect for this run; the options dialog changes them and
// the sound takes its volumes from them.
#pragma once

#include "game/persistence/options.h"

namespace velmora {

OptionsRecord& currentOptions();

}  // namespace velmora
