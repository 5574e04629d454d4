// What components need of a picture (a bitmap implementation) and of a
// bitmap font. Components keep both as plain implementations, so that the
// tree knows nothing of the kinds of bitmap.
#pragma once

#include <cstdint>

#include "framework/components/attributes.h"

class QF_Implementation;
class QF_String;
class QF_ddSurface;

namespace qf::components {

// 0 for none or for an implementation that is not a bitmap.
int pictureWidth(const QF_Implementation* picture);
int pictureHeight(const QF_Implementation* picture);
bool pictureHasColourKey(const QF_Implementation* picture);
// Cuts `rect` to the picture's size.
void clampToPicture(const QF_Implementation* picture, QF_SourceRect* rect);

// The bitmap operations of the same names; nothing for a non-bitmap.
void drawPicture(QF_Implementation* picture, QF_ddSurface* target, int x, int y,
                 const QF_SourceRect& source, std::int32_t palette);
void drawPictureScaled(QF_Implementation* picture, QF_ddSurface* target, int x, int y, int width,
                       int height, const QF_SourceRect& source, std::int32_t palette);
void drawPictureTiled(QF_Implementation* picture, QF_ddSurface* target, int x, int y, int width,
                      int height, const QF_SourceRect& tile, std::int32_t palette);

// The width of the first `count` characters in a bitmap font; 0 for none.
int measureText(const QF_Implementation* font, const QF_String& text, int count);

}  // namespace qf::components
