/*
 * Finds a pixel's bytes at y times the pitch plus x times the bytes per pixel, and turns them into
 * a colour or a yes or no. The readers do not check x and y, so callers must stay inside the
 * surface.
 */
#include "support/surface_pixels.h"

#include <cstdint>

#include "framework/core/dd_surface.h"
#include "framework/core/pixel_format.h"

namespace velmora::test {

QF_Colour colourAt(const QF_ddSurface* surface, int x, int y) {
    const int bytes = surface->getPixelFormat().bytesPerPixel();
    const std::uint8_t* p = surface->pixels() + y * surface->getPitch() + x * bytes;
    return qf::pixels::toColour(surface->getPixelFormat(), qf::pixels::readPixel(p, bytes));
}

void fillSurface(QF_ddSurface* surface, const QF_Colour& colour) { surface->fillSurface(colour); }

void fillArea(QF_ddSurface* surface, const RECT& area, const QF_Colour& colour) {
    // fillRect takes a raw pixel value, so the colour is converted to the surface's format first.
    surface->fillRect(&area, qf::pixels::fromColour(surface->getPixelFormat(), colour));
}

bool inkAt(const QF_ddSurface& surface, int x, int y) {
    const int bytes = surface.getPixelFormat().bytesPerPixel();
    const std::uint8_t* p = surface.pixels() + static_cast<std::size_t>(y) * surface.getPitch() +
                            static_cast<std::size_t>(x) * bytes;
    // Black ink is 0 as well and counts as none.
    return qf::pixels::readPixel(p, bytes) != 0;
}

}  // namespace velmora::test
