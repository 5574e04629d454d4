/*
 * Holds one record, built on the first call and shared by reference.
 */
#include "game/dialogs/current_options.h"

namespace velmora {

OptionsRecord& currentOptions() {
    static OptionsRecord options;
    return options;
}

}  // namespace velmora
