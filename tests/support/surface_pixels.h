// Reading back what was drawn into a surface, for fixtures that should not
// need the surface's whole class (so that a change to it rebuilds only the
// tests that use it).
#pragma once

#include "framework/core/rect.h"

class QF_ddSurface;

namespace velmora::test {

// The pixel at (x, y) as a colour, read in the surface's own format.
QF_Colour colourAt(const QF_ddSurface* surface, int x, int y);
// Every pixel of the surface in `colour`.
void fillSurface(QF_ddSurface* surface, const QF_Colour& colour);
// The pixels of `area` in `colour`.
void fillArea(QF_ddSurface* surface, const RECT& area, const QF_Colour& colour);
// Whether the pixel (x, y) of the surface's own pixels (not units) is other
// than 0: drawn into a surface that started cleared.
bool inkAt(const QF_ddSurface& surface, int x, int y);

}  // namespace velmora::test
