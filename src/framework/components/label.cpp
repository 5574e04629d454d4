/*
 * Stores a label's picture, source rectangle, font and text, and paints them in a fixed order:
 * background, picture, then text on top. Setting a picture or a source rectangle also resizes the
 * component, so an explicit width or height has to be set afterwards to last. Keys the label does
 * not know go to the base class. The picture and font are held as plain pointers that the label
 * never deletes, so they must outlive their use here.
 */
#include "framework/components/label.h"

#include "framework/components/layer.h"
#include "framework/components/picture.h"
#include "framework/components/pixels.h"
#include "framework/core/dd_surface.h"
#include "framework/images/bitmap_font.h"

void QF_LabelI::setColor(std::int32_t key, const QF_Colour* colour) {
    // The base must store the colour first, because updateOpacity() reads the background bit it
    // sets or clears.
    QF_ComponentI::setColor(key, colour);
    if (key == QF_ATTR_BACKGROUND) updateOpacity(picture_);
}

void QF_LabelI::setObject(std::int32_t key, QF_Implementation* object) {
    // Giving the same picture again changes nothing, so a size set by hand in the meantime
    // survives.
    if (key != QF_ATTR_PICTURE || object == picture_) return;
    picture_ = object;
    updateOpacity(picture_);
    // The source rectangle may have been set before the picture or for another one. It is clamped
    // before the size is taken, as the size is copied from it.
    if (picture_ && source_) qf::components::clampToPicture(picture_, &*source_);
    takePictureSize();
}

void QF_LabelI::setRect(std::int32_t key, const QF_SourceRect* rect) {
    if (key != QF_ATTR_SOURCE_RECT) return;
    // Dropping the rectangle leaves width and height as they are.
    if (!rect) {
        source_.reset();
        return;
    }
    source_ = *rect;
    if (picture_) qf::components::clampToPicture(picture_, &*source_);
    takePictureSize();
}

// With neither a rectangle nor a picture the current size is kept, so a text-only label retains
// the size it was given.
void QF_LabelI::takePictureSize() {
    if (source_) {
        width_ = source_->width;
        height_ = source_->height;
    } else if (picture_) {
        width_ = qf::components::pictureWidth(picture_);
        height_ = qf::components::pictureHeight(picture_);
    }
}

void QF_LabelI::setFont(std::int32_t key, QF_Implementation* font) {
    if (key == QF_ATTR_FONT) font_ = font;
}

void QF_LabelI::setText(std::int32_t key, const char* text) {
    if (key == QF_ATTR_TEXT) text_ = text ? text : "";
}

void QF_LabelI::setValue(std::int32_t key, std::int32_t value) {
    switch (key) {
        case QF_ATTR_PALETTE:
            palette_ = value;
            break;
        case QF_ATTR_TEXT_PALETTE:
            textPalette_ = value;
            break;
        case QF_ATTR_HALIGN:
            halign_ = value;
            break;
        case QF_ATTR_VALIGN:
            valign_ = value;
            break;
        case QF_ATTR_MARGIN_X:
            marginX_ = value;
            break;
        case QF_ATTR_MARGIN_Y:
            marginY_ = value;
            break;
        default:
            QF_PrimitiveI::setValue(key, value);
            break;
    }
}

QF_Implementation* QF_LabelI::getObject(std::int32_t key) const {
    return key == QF_ATTR_PICTURE ? picture_ : nullptr;
}

void QF_LabelI::getRect(std::int32_t key, QF_SourceRect* out) const {
    *out = key == QF_ATTR_SOURCE_RECT ? source_.value_or(QF_SourceRect{}) : QF_SourceRect{};
}

QF_Implementation* QF_LabelI::getFont(std::int32_t key) const {
    return key == QF_ATTR_FONT ? font_ : nullptr;
}

const char* QF_LabelI::getText(std::int32_t key) const {
    return key == QF_ATTR_TEXT ? text_.getText() : QF_ComponentI::getText(key);
}

void QF_LabelI::getValue(std::int32_t key, std::int32_t* out) const {
    switch (key) {
        case QF_ATTR_PALETTE:
            *out = palette_;
            break;
        case QF_ATTR_TEXT_PALETTE:
            *out = textPalette_;
            break;
        case QF_ATTR_HALIGN:
            *out = halign_;
            break;
        case QF_ATTR_VALIGN:
            *out = valign_;
            break;
        case QF_ATTR_MARGIN_X:
            *out = marginX_;
            break;
        case QF_ATTR_MARGIN_Y:
            *out = marginY_;
            break;
        default:
            QF_PrimitiveI::getValue(key, out);
            break;
    }
}

void QF_LabelI::drawOn(QF_LayerI* layer) {
    if (isZeroSize()) return;
    // The layer passed in wins over the label's own, which lets a caller paint the label somewhere
    // else without altering its state.
    QF_LayerI* target = layer ? layer : getEffectiveLayer();
    QF_ddSurface* surface = target ? target->getSurface() : nullptr;
    if (!surface) return;
    // The colour is converted on each draw because the target surface may differ from the one
    // backgroundPixel_ was made for.
    if (hasBackground()) {
        const RECT area{x_, y_, x_ + width_, y_ + height_};
        surface->fillRect(&area, qf::components::pixelFor(surface, background_));
    }
    if (picture_) {
        // Without a source rectangle the part drawn starts at the picture's top left corner and
        // has the size of the label, not of the picture.
        const QF_SourceRect from = source_.value_or(QF_SourceRect{0, 0, width_, height_});
        qf::components::drawPicture(picture_, surface, x_, y_, from, palette_);
    }
    // Margins that leave no room hide the text.
    if (marginX_ >= width_ / 2 || marginY_ >= height_ / 2) return;
    // A width of 100 with a horizontal margin of 10 leaves a text box 80 wide; a margin of 50 has
    // already returned above. A font that is not a QF_BitmapFontI is passed on as null.
    drawBoxText(surface, x_ + marginX_, y_ + marginY_, width_ - 2 * marginX_,
                height_ - 2 * marginY_, &text_, dynamic_cast<QF_BitmapFontI*>(font_), foreground_,
                foregroundPixel_, halign_, valign_, textPalette_, cursor_);
}
