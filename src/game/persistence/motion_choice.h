// The "Reduced Motion" value, kept beside the options as the window's place
// is: 4 bytes, a little-endian number, nonzero for reduced motion (no
// specks, no bouncing or wobbling pieces, shorter falls).
#pragma once

#include <cstddef>

#include "game/persistence/settings_store.h"

namespace velmora {

constexpr std::size_t kMotionChoiceSize = 4;

// False (full motion) when the value is missing or not 4 bytes of binary
// data.
bool readReducedMotion(const CSettingsStore& store);
bool writeReducedMotion(bool reduced, const CSettingsStore& store);

}  // namespace velmora
