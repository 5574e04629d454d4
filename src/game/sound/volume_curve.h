// How a volume setting of the options becomes a playback attenuation.
#pragma once

#include <cstdint>

namespace velmora {

// Setting 0..100 (clamped) to hundredths of a decibel: 0 gives -10000
// (silent), 50 gives -531, 100 gives -14.
std::int32_t volumeToAttenuation(int volume);

}  // namespace velmora
