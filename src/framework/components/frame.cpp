/*
 * Paints and configures containers that show at most one child over a background. Keys are offered
 * to the background first, then to the margins, and what is left goes to QF_ComponentI.
 */
#include "framework/components/frame.h"

void QF_PanelManagerI::paint(bool overrideLayer) {
    QF_ddSurface* surface = getSurface();
    if (isZeroSize() || !surface) return;
    background_.paint(*this, surface);
    if (!child_) return;
    if (overrideLayer) child_->setDrawLayer(getEffectiveLayer());
    child_->draw();
}

void QF_PanelManagerI::setValue(std::int32_t key, std::int32_t value) {
    // A true result means the background has dealt with the key, so it must not reach the code
    // below.
    if (background_.setValue(key, value)) return;
    if (key == QF_ATTR_MARGIN_X)
        marginX_ = value;
    else if (key == QF_ATTR_MARGIN_Y)
        marginY_ = value;
    else
        QF_ComponentI::setValue(key, value);
}

void QF_PanelManagerI::getValue(std::int32_t key, std::int32_t* out) const {
    if (background_.getValue(key, out)) return;
    if (key == QF_ATTR_MARGIN_X)
        *out = marginX_;
    else if (key == QF_ATTR_MARGIN_Y)
        *out = marginY_;
    else
        QF_ComponentI::getValue(key, out);
}
