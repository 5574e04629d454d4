/*
 * Ties a root component to the window whose mixing surface it is drawn into. The surface is looked
 * up on every call and not cached, so a window that gains or replaces it later is picked up.
 */
#include "framework/components/layer.h"

#include "framework/components/component.h"
#include "framework/core/trace_log.h"
#include "framework/core/window.h"

QF_LayerI::QF_LayerI(std::uint32_t id, const char* name, _QF_WindowI* window)
    : id_(id), window_(window), name_(name ? name : "") {}

QF_LayerI::~QF_LayerI() {
    // The root can outlive the layer, so its screen pointer is cleared to stop it reporting there
    // later.
    if (root_) root_->setScreen(nullptr);
}

void QF_LayerI::setComponent(QF_ComponentI* component) {
    if (component == root_) return;
    root_ = component;
    redrawLayerAndAbove();
}

QF_ddSurface* QF_LayerI::getSurface() const {
    return window_ ? window_->getMixingSurface() : nullptr;
}

void QF_LayerI::forgetComponent(QF_ComponentI* component) {
    if (component && root_ == component) setComponent(nullptr);
}

void QF_LayerI::redrawLayerAndAbove() {
    if (!blitLogOpen()) return;
    for (QF_LayerI* layer = this; layer; layer = layer->next_) {
        logBlit("  QF_LayerI(%s): redrawLayerAndAbove\n", layer->getName());
    }
}
