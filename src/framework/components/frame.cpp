#include "framework/components/frame.h"

void QF_PanelManagerI::paint(bool overrideLayer) {
    QF_ddSurface* surface = getSurface();
    if (isZeroSize() || !surface) return;
    background_.paint(*this, surface);
    if (!child_) return;
    if (overrideLayer) child_->setDrawLayer(getEffectiveLayer());
    child_->draw();
}

void QF_PanelManagerI::setColor(std::int32_t key, const QF_Colour* colour) {
    QF_ComponentI::setColor(key, colour);
    if (key == QF_ATTR_BACKGROUND) updateOpacity(background_.picture);
}

void QF_PanelManagerI::setObject(std::int32_t key, QF_Implementation* object) {
    if (key != QF_ATTR_PICTURE) return;
    background_.picture = object;
    updateOpacity(object);
}

void QF_PanelManagerI::setRect(std::int32_t key, const QF_SourceRect* rect) {
    if (key == QF_ATTR_SOURCE_RECT) background_.setRect(rect);
}

void QF_PanelManagerI::setValue(std::int32_t key, std::int32_t value) {
    if (background_.setValue(key, value)) return;
    if (key == QF_ATTR_MARGIN_X) marginX_ = value;
    else if (key == QF_ATTR_MARGIN_Y) marginY_ = value;
    else QF_ComponentI::setValue(key, value);
}

QF_Implementation* QF_PanelManagerI::getObject(std::int32_t key) const {
    return key == QF_ATTR_PICTURE ? background_.picture : nullptr;
}

void QF_PanelManagerI::getRect(std::int32_t key, QF_SourceRect* out) const {
    if (key == QF_ATTR_SOURCE_RECT) background_.getRect(out);
    else QF_ComponentI::getRect(key, out);
}

void QF_PanelManagerI::getValue(std::int32_t key, std::int32_t* out) const {
    if (background_.getValue(key, out)) return;
    if (key == QF_ATTR_MARGIN_X) *out = marginX_;
    else if (key == QF_ATTR_MARGIN_Y) *out = marginY_;
    else QF_ComponentI::getValue(key, out);
}
