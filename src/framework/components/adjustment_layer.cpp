/*
 * Draws a child layer first and then brightens or darkens the surface under its own rectangle,
 * child included; the kind and amount come in as integer attributes, and other keys go to the base
 * component.
 */
#include "framework/components/adjustment_layer.h"

#include <algorithm>

#include "framework/core/dd_surface.h"

void QF_AdjustmentLayerI::draw() {
    QF_ddSurface* surface = getSurface();
    if (isZeroSize() || !surface) return;
    if (child_) child_->draw();
    // Only the part on the surface is adjusted; wide arithmetic keeps far-off
    // rectangles from wrapping.
    std::int64_t x = x_, y = y_, w = width_, h = height_;
    if (x >= surface->getWidth() || y >= surface->getHeight()) return;
    // The width shrinks before x is zeroed: x = -10 with width 50 becomes x = 0, width 40.
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    w = std::min<std::int64_t>(w, surface->getWidth() - x);
    h = std::min<std::int64_t>(h, surface->getHeight() - y);
    if (w <= 0 || h <= 0) return;
    // A negative amount counts as 0, since the unsigned cast would make it huge.
    surface->adjustBrightness(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                              static_cast<int>(h), static_cast<unsigned>(std::max(amount_, 0)),
                              mode_);
}

void QF_AdjustmentLayerI::setValue(std::int32_t key, std::int32_t value) {
    if (key == QF_ATTR_ADJUST_KIND)
        mode_ = value;
    else if (key == QF_ATTR_ADJUST_AMOUNT)
        amount_ = value;
    else
        QF_ComponentI::setValue(key, value);
}

void QF_AdjustmentLayerI::getValue(std::int32_t key, std::int32_t* out) const {
    if (key == QF_ATTR_ADJUST_KIND)
        *out = mode_;
    else if (key == QF_ATTR_ADJUST_AMOUNT)
        *out = amount_;
    else
        QF_ComponentI::getValue(key, out);
}
