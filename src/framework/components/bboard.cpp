/*
 * Paints a background and then the listed children onto one layer, and passes attribute keys to
 * the background first, falling back to the component base for keys it refuses. The child list and
 * each child's parent pointer have to change together, so adding, removing and teardown all handle
 * both.
 */
#include "framework/components/bboard.h"

#include "framework/components/layer.h"

QF_BBoardI::~QF_BBoardI() {
    // Set before detaching, so a removeChild call during teardown returns without touching the
    // list.
    destroying_ = true;
    detachChildren();
}

void QF_BBoardI::removeAllChildren() {
    detachChildren();
    children_.clear();
}

void QF_BBoardI::detachChildren() {
    for (QF_ComponentI* child : children_.items()) {
        // A child that now has another parent keeps it.
        if (child->getParent() == this) child->setParent(nullptr);
    }
}

void QF_BBoardI::drawOn(QF_LayerI* layer) {
    QF_LayerI* target = layer ? layer : getEffectiveLayer();
    QF_ddSurface* surface = target ? target->getSurface() : nullptr;
    if (isZeroSize() || !surface) return;
    background_.paint(*this, surface);
    for (QF_ComponentI* child : children_.items()) {
        // Set on every draw, since drawOn may name a different layer each time.
        child->setDrawLayer(target);
        child->draw();
    }
}

void QF_BBoardI::updateColors() {
    QF_ComponentI::updateColors();
    for (QF_ComponentI* child : children_.items()) child->updateColors();
}

void QF_BBoardI::setValue(std::int32_t key, std::int32_t value) {
    if (!background_.setValue(key, value)) QF_ComponentI::setValue(key, value);
}

void QF_BBoardI::getValue(std::int32_t key, std::int32_t* out) const {
    if (!background_.getValue(key, out)) QF_ComponentI::getValue(key, out);
}

void QF_BBoardI::addChild(QF_ComponentI* child) {
    if (!child || children_.contains(child)) return;
    children_.append(child);
    adopt(child);
}

void QF_BBoardI::removeChild(QF_ComponentI* child) {
    if (destroying_ || !child || !children_.contains(child)) return;
    children_.remove(child);
    release(child);
}

void QF_BBoardI::replaceChild(QF_ComponentI* oldChild, QF_ComponentI* newChild) {
    // An empty board stays empty, but otherwise newChild is added even if oldChild was not listed.
    if (!oldChild || !newChild || children_.empty()) return;
    removeChild(oldChild);
    addChild(newChild);
}

void QF_BBoardI::forEachChild(const std::function<void(QF_ComponentI*)>& visit) const {
    for (QF_ComponentI* child : children_.items()) visit(child);
}

void QF_BBoard::drawOn(QF_LayerI* layer) {
    if (auto* board = implOf<QF_BBoardI>(this)) board->drawOn(layer);
}
