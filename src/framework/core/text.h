// Text output onto a surface: with a bitmap font when one is given, with
// the built-in system font otherwise.
#pragma once

#include <cstdint>

#include "framework/core/rect.h"

class QF_BitmapFontI;
class QF_ddSurface;
class QF_String;

// Draws `text` in the box whose left top corner is (x, y); alignments:
// horizontal 0 left, 1 centre, 2 right, vertical 3 top, 4 middle, 5 bottom.
// Without a font the text is placed by the system font's measure (leaving
// out the last character, the cursor, when the cursor flag is set) and
// clipped only by the surface. `unusedPixel` is not used.
void drawText(QF_ddSurface* surface, int x, int y, int boxWidth, int boxHeight,
              const QF_String* text, QF_BitmapFontI* font, const QF_Colour& colour,
              std::uint32_t unusedPixel, int horizontalAlign, int verticalAlign,
              int paletteIndex, bool cursor);
