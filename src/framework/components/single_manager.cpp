#include "framework/components/single_manager.h"

QF_SingleManagerI::~QF_SingleManagerI() {
    // The child outlives its container; it must not reach back into it.
    if (child_ && child_->getParent() == this) child_->setParent(nullptr);
}

void QF_SingleManagerI::addChild(QF_ComponentI* child) {
    if (child == child_) return;
    // The previous child is not told, but must not reach back into us.
    if (child_ && child_->getParent() == this) child_->setParent(nullptr);
    child_ = child;
    if (child) adopt(child);
}

void QF_SingleManagerI::removeChild(QF_ComponentI* child) {
    if (!child || child != child_) return;
    child_ = nullptr;
    release(child);
}

void QF_SingleManagerI::replaceChild(QF_ComponentI* oldChild, QF_ComponentI* newChild) {
    if (!oldChild || oldChild != child_) return;
    child_ = newChild;
    oldChild->setScreen(nullptr);
    if (oldChild->getParent() == this) oldChild->setParent(nullptr);
    if (newChild) {
        newChild->setScreen(screen_);
        newChild->setParent(this);
    }
}

QF_ComponentI* QF_SingleManagerI::childAt(int x, int y) const {
    return child_ && child_->containsPoint(x, y) ? child_ : nullptr;
}

void QF_SingleManagerI::forEachChild(const std::function<void(QF_ComponentI*)>& visit) const {
    if (child_) visit(child_);
}
