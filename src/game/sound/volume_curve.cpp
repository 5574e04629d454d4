#include "game/sound/volume_curve.h"

#include <algorithm>
#include <cmath>

namespace velmora {

std::int32_t volumeToAttenuation(int volume) {
    // Outside 0..100 the logarithm below has no meaning.
    const int b = std::clamp(volume, 0, 100) * 2500 / 1000;
    const double x = 9.0 * std::log(b + 1.0) / (8.0 * std::log(2.0)) + 1.0;
    return static_cast<std::int32_t>(-10000 - std::trunc(-10000.0 * std::log10(x)));
}

}  // namespace velmora
