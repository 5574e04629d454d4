// Colours of components turned into raw pixels of the surface they draw on.
#pragma once

#include <cstdint>

#include "framework/core/rect.h"

class QF_ddSurface;

namespace qf::components {

// The raw pixel of `colour` in `surface`'s format; 0 without a surface.
std::uint32_t pixelFor(const QF_ddSurface* surface, const QF_Colour& colour);

}  // namespace qf::components
