// Fonts drawn from a glyph strip picture. Only what text output calls is
// declared here so far; the strip reading and drawing come with the images.
#pragma once

#include "framework/core/object.h"

class QF_ddSurface;
class QF_String;

class QF_FontI : public QF_Implementation {};

class QF_BitmapFontI : public QF_FontI {
public:
    // Draws the whole string in the box at (x, y): horizontal alignment 0
    // left, 1 centre, 2 right; vertical 3 top, 4 middle, 5 bottom. Nothing
    // is drawn for a null string.
    virtual void drawText(QF_ddSurface* target, int x, int y, int boxWidth, int boxHeight,
                          const QF_String* text, int horizontalAlign, int verticalAlign,
                          int paletteIndex, bool cursor) = 0;
};
