// A frame along the inside of a rectangle with its corners rounded off (the
// dialogs' focus ring). Its straight sides are fills; at 1x each corner is
// cut one step in, and on a surface of a larger scale each corner is drawn
// round at the surface's own pixels instead of as 1x's steps enlarged.
#pragma once

#include <cstdint>

#include "framework/core/rect.h"

class QF_ddSurface;

namespace qf::draw {

// `thickness` units wide inside `outer`, in `pixel`; a side too short for
// its two corners is left out.
void roundFrame(QF_ddSurface* surface, const RECT& outer, int thickness, std::uint32_t pixel);

}  // namespace qf::draw
