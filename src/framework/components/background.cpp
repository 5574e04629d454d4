/*
 * Stores and paints the background that containers share. setValue and getValue answer false for a
 * key that is not theirs, which lets the owner pass it on to its own base class. paint chooses
 * between a picture, tiled or drawn once, and a plain fill, taking position and size from the
 * owner at each call.
 */
#include "framework/components/background.h"

#include "framework/components/component.h"
#include "framework/components/picture.h"
#include "framework/components/pixels.h"
#include "framework/core/dd_surface.h"

bool QF_Background::setValue(std::int32_t key, std::int32_t value) {
    switch (key) {
        case QF_ATTR_PICTURE_X:
            pictureX = value;
            return true;
        case QF_ATTR_PICTURE_Y:
            pictureY = value;
            return true;
        case QF_ATTR_PALETTE:
            palette = value;
            return true;
        case QF_ATTR_TILE:
            // Any non-zero value is stored as 1, so setting 5 reads back as 1.
            tile = value ? 1 : 0;
            return true;
        default:
            return false;
    }
}

bool QF_Background::getValue(std::int32_t key, std::int32_t* out) const {
    switch (key) {
        case QF_ATTR_PICTURE_X:
            *out = pictureX;
            return true;
        case QF_ATTR_PICTURE_Y:
            *out = pictureY;
            return true;
        case QF_ATTR_PALETTE:
            *out = palette;
            return true;
        case QF_ATTR_TILE:
            *out = tile;
            return true;
        default:
            return false;
    }
}

void QF_Background::setRect(const QF_SourceRect* rect) {
    // The rectangle is copied, so the caller's need not outlive the call; null goes back to the
    // whole picture.
    if (rect)
        source = *rect;
    else
        source.reset();
}

void QF_Background::getRect(QF_SourceRect* out) const { *out = source.value_or(QF_SourceRect{}); }

void QF_Background::paint(const QF_ComponentI& owner, QF_ddSurface* surface) const {
    const int x = owner.getX();
    const int y = owner.getY();
    const QF_SourceRect whole{};  // 0, 0, 0, 0: the whole picture
    if (picture) {
        const QF_SourceRect& from = source ? *source : whole;
        if (tile) {
            qf::components::drawPictureTiled(picture, surface, x + pictureX, y + pictureY,
                                             owner.getWidth(), owner.getHeight(), from, palette);
        } else {
            qf::components::drawPicture(picture, surface, x + pictureX, y + pictureY, from,
                                        palette);
        }
        // The colour is not filled under a picture, whatever its size.
        return;
    }
    // Without a picture only an opaque container fills, and it fills its own
    // rectangle: the clip rectangle every component carries covers far more
    // than the container.
    if (owner.isTransparent()) return;
    // Right and bottom are one past the last pixel: x 10 and width 50 give 10 to 60.
    const RECT area{x, y, x + owner.getWidth(), y + owner.getHeight()};
    surface->fillRect(&area, qf::components::pixelFor(surface, owner.getBackgroundColour()));
}
