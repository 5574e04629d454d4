#include "framework/components/component.h"

#include "framework/core/screen.h"

QF_ComponentI::~QF_ComponentI() {
    if (screen_) screen_->forgetComponent(this);
}

bool QF_ComponentI::containsPoint(int x, int y) const {
    // Wide arithmetic: a huge width must not wrap the right edge.
    const std::int64_t right = static_cast<std::int64_t>(x_) + width_;
    const std::int64_t bottom = static_cast<std::int64_t>(y_) + height_;
    return x >= x_ && y >= y_ && x < right && y < bottom;
}

QF_Component::~QF_Component() { delete getImplementation(); }
