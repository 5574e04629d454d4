/*
 * Holds the one Globals object, built on the first call.
 */
#include "game/common/globals.h"

namespace velmora {

Globals& globals() {
    static Globals g;
    return g;
}

}  // namespace velmora
