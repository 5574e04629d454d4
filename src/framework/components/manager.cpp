/*
 * Walks the component tree one level per call: input goes to the single child that childAt finds,
 * settings go to the children through forEachChild, and a nested container repeats the step.
 * Subclasses keep the child list itself; adopt and release set and undo the links that go with a
 * place in it. The QF_Manager methods turn handles into implementations and forward to them.
 */
#include "framework/components/manager.h"

#include "framework/components/screen.h"

void QF_ManagerI::setRoot(QF_ComponentI* root) {
    root_ = root;
    forEachChild([root](QF_ComponentI* c) { c->setRoot(root); });
}

// A container plays none of the press and release sounds itself.
void QF_ManagerI::mouseDown(int x, int y) {
    if (QF_ComponentI* child = childAt(x, y)) {
        child->mouseDown(x, y);
        return;
    }
    // The capture brings the release back here even when the pointer has left the container;
    // mouseUp then looks for a child at the release point again.
    if (screen_) screen_->setLeftCapture(this);
    send(QF_EVENT_DOWN, eventA_, eventB_);
}

void QF_ManagerI::mouseUp(int x, int y) {
    if (QF_ComponentI* child = childAt(x, y))
        child->mouseUp(x, y);
    else
        send(QF_EVENT_UP, eventA_, eventB_);
}

void QF_ManagerI::rightDown(int x, int y) {
    if (QF_ComponentI* child = childAt(x, y)) {
        child->rightDown(x, y);
        return;
    }
    if (screen_) screen_->setRightCapture(this);
    send(QF_EVENT_RIGHT_DOWN, eventA_, eventB_);
}

void QF_ManagerI::rightUp(int x, int y) {
    if (QF_ComponentI* child = childAt(x, y))
        child->rightUp(x, y);
    else
        send(QF_EVENT_RIGHT_UP, eventA_, eventB_);
}

void QF_ManagerI::mouseMove(int x, int y) {
    // The container enters its own slot before the child enters the next one. Over bare ground the
    // deeper slots are cleared, so the child left behind gets its mouseLeave.
    if (screen_) screen_->setHover(depth_, this);
    if (QF_ComponentI* child = childAt(x, y))
        child->mouseMove(x, y);
    else if (screen_)
        screen_->clearHoverFrom(depth_ + 1);
}

void QF_ManagerI::moveBy(int dx, int dy) {
    QF_ComponentI::moveBy(dx, dy);
    forEachChild([dx, dy](QF_ComponentI* c) { c->moveBy(dx, dy); });
}

void QF_ManagerI::setScreen(QF_ScreenI* screen) {
    screen_ = screen;
    forEachChild([screen](QF_ComponentI* c) { c->setScreen(screen); });
}

void QF_ManagerI::setDepth(int depth) {
    depth_ = depth;
    // The depth is the index into the screen's hover list: at depth 2 the children get 3 and
    // theirs 4.
    forEachChild([depth](QF_ComponentI* c) { c->setDepth(depth + 1); });
}

void QF_ManagerI::setLayer(QF_LayerI* layer) {
    layer_ = layer;
    forEachChild([layer](QF_ComponentI* c) { c->setLayer(layer); });
}

void QF_ManagerI::updateColors() {
    forEachChild([](QF_ComponentI* c) { c->updateColors(); });
    QF_ComponentI::updateColors();
}

void QF_ManagerI::activate(_QF_WindowI* window) {
    forEachChild([window](QF_ComponentI* c) { c->activate(window); });
}

void QF_ManagerI::adopt(QF_ComponentI* child) {
    // One parent at a time: a list that kept it would dangle once it goes.
    QF_ManagerI* old = child->getParent();
    // The old parent's removal may reset parent, depth, root and screen, so it has to come before
    // the setters below. When the old parent is this container it is skipped, or the child would
    // drop out of its own list.
    if (old && old != this) old->removeChild(child);
    child->setParent(this);
    child->setDepth(depth_ + 1);
    child->setLayer(getEffectiveLayer());
    child->setScreen(screen_);
    child->setRoot(root_);
}

void QF_ManagerI::release(QF_ComponentI* child) {
    // Read first, because setScreen(nullptr) below cuts the link that forgetComponent needs.
    QF_ScreenI* screen = child->getScreen();
    child->setParent(nullptr);
    child->setDepth(0);
    child->setRoot(child);
    child->setScreen(nullptr);
    if (screen) screen->forgetComponent(child);
}

QF_ManagerI* QF_Manager::manager() const { return implOf<QF_ManagerI>(this); }

void QF_Manager::addChild(QF_Component* child) {
    if (QF_ManagerI* m = manager()) m->addChild(implOf<QF_ComponentI>(child));
}

void QF_Manager::removeChild(QF_Component* child) {
    if (QF_ManagerI* m = manager()) m->removeChild(implOf<QF_ComponentI>(child));
}

void QF_Manager::replaceChild(QF_Component* oldChild, QF_Component* newChild) {
    QF_ManagerI* m = manager();
    auto* oldImpl = implOf<QF_ComponentI>(oldChild);
    auto* newImpl = implOf<QF_ComponentI>(newChild);
    // Equal children must stop here: removing the new one would take out the old one too.
    if (!m || !oldImpl || !newImpl || oldImpl == newImpl) return;
    // Keeps the new child from being listed twice: replacing A by C in A, B, C first gives A, B
    // and then C, B.
    m->removeChild(newImpl);
    m->replaceChild(oldImpl, newImpl);
}
