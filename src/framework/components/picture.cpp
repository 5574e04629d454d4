/*
 * Lets components measure and draw pictures and fonts that they hold as plain QF_Implementation
 * pointers. Each function finds the real type at run time and forwards to it. Null or another type
 * gives 0, false or no drawing, so callers need not check first.
 */
#include "framework/components/picture.h"

#include "framework/images/bitmap.h"
#include "framework/images/bitmap_font.h"

namespace qf::components {

namespace {

// dynamic_cast gives null both for a null picture and for one of another type. The const_cast lets
// one helper serve the queries and the drawing functions; the queries hold the result as const
// again.
QF_BitmapI* bitmapOf(const QF_Implementation* picture) {
    return dynamic_cast<QF_BitmapI*>(const_cast<QF_Implementation*>(picture));
}

}  // namespace

int pictureWidth(const QF_Implementation* picture) {
    const QF_BitmapI* bitmap = bitmapOf(picture);
    return bitmap ? bitmap->width() : 0;
}

int pictureHeight(const QF_Implementation* picture) {
    const QF_BitmapI* bitmap = bitmapOf(picture);
    return bitmap ? bitmap->height() : 0;
}

bool pictureHasColourKey(const QF_Implementation* picture) {
    const QF_BitmapI* bitmap = bitmapOf(picture);
    return bitmap && bitmap->hasColourKey();
}

// Changes `rect` in place; without a bitmap it stays as it was.
void clampToPicture(const QF_Implementation* picture, QF_SourceRect* rect) {
    if (const QF_BitmapI* bitmap = bitmapOf(picture)) {
        bitmap->clampSourceRect(&rect->x, &rect->y, &rect->width, &rect->height);
    }
}

void drawPicture(QF_Implementation* picture, QF_ddSurface* target, int x, int y,
                 const QF_SourceRect& source, std::int32_t palette) {
    if (QF_BitmapI* bitmap = bitmapOf(picture)) {
        bitmap->draw(target, x, y, source.x, source.y, source.width, source.height, palette);
    }
}

// Target size and source size are independent: a 32 by 32 source with width and height 64 asks for
// a picture twice as large.
void drawPictureScaled(QF_Implementation* picture, QF_ddSurface* target, int x, int y, int width,
                       int height, const QF_SourceRect& source, std::int32_t palette) {
    if (QF_BitmapI* bitmap = bitmapOf(picture)) {
        bitmap->drawScaled(target, x, y, width, height, source.x, source.y, source.width,
                           source.height, palette);
    }
}

// `tile` is in the picture's coordinates, while x, y, width and height describe the area on the
// target.
void drawPictureTiled(QF_Implementation* picture, QF_ddSurface* target, int x, int y, int width,
                      int height, const QF_SourceRect& tile, std::int32_t palette) {
    if (QF_BitmapI* bitmap = bitmapOf(picture)) {
        bitmap->drawTiled(target, x, y, width, height, tile.x, tile.y, tile.width, tile.height,
                          palette);
    }
}

// `count` is passed on unchecked, so the caller keeps it within the text, as the line edit does
// with getLength() - 1.
int measureText(const QF_Implementation* font, const QF_String& text, int count) {
    const auto* bitmapFont = dynamic_cast<const QF_BitmapFontI*>(font);
    return bitmapFont ? bitmapFont->measureText(&text, count) : 0;
}

}  // namespace qf::components
