/*
 * Converts a colour through the pixel format read from the surface at each call, without caching
 * it.
 */
#include "framework/components/pixels.h"

#include "framework/core/dd_surface.h"
#include "framework/core/pixel_format.h"

namespace qf::components {

std::uint32_t pixelFor(const QF_ddSurface* surface, const QF_Colour& colour) {
    return surface ? qf::pixels::fromColour(surface->getPixelFormat(), colour) : 0;
}

}  // namespace qf::components
