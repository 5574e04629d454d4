/*
 * Holds the program's one shared Globals, made on the first call.
 */
#include "game/app/globals.h"

namespace velmora {

Globals& globals() {
    static Globals g;
    return g;
}

}  // namespace velmora
