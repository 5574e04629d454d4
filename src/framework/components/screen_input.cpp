// The screen's input routing: mouse, key and character dispatch, captures,
// keyboard focus and the hover list.
#include "framework/components/component.h"
#include "framework/components/layer.h"
#include "framework/components/screen.h"

// Goes from the given layer towards the first one. True means that a root contained the point and
// got the call, whatever it did with it.
bool QF_ScreenI::walk(QF_LayerI* layer, Press press, int x, int y) {
    for (; layer; layer = layer->getPrevious()) {
        QF_ComponentI* root = layer->getComponent();
        // A layer without root ends the walk: nothing below it is reached.
        if (!root) return false;
        if (!root->containsPoint(x, y)) continue;
        switch (press) {
            case Press::LeftDown:
                root->mouseDown(x, y);
                break;
            case Press::LeftUp:
                root->mouseUp(x, y);
                break;
            case Press::RightDown:
                root->rightDown(x, y);
                break;
            case Press::RightUp:
                root->rightUp(x, y);
                break;
            case Press::Move:
                root->mouseMove(x, y);
                break;
        }
        return true;
    }
    return false;
}

// The second walk lets a root-less top layer pass events to the one below.
bool QF_ScreenI::walkTopTwo(Press press, int x, int y) {
    if (!last_) return false;
    if (walk(last_, press, x, y)) return true;
    // Only one root-less layer is skipped: if the next one has no root either, the walk fails.
    return last_->getPrevious() && walk(last_->getPrevious(), press, x, y);
}

void QF_ScreenI::notify(std::int32_t code, int x, int y) {
    // The null component tells the callback that the event comes from the screen and not from a
    // component.
    if (eventCallback_) eventCallback_(nullptr, code, x, y);
}

void QF_ScreenI::storePosition(int x, int y) {
    lastX_ = x;
    lastY_ = y;
}

void QF_ScreenI::onLeftDown(int x, int y) {
    storePosition(x, y);
    // Set before the walk, so a component that clears it in its mouseDown has the last word.
    leftPress_ = true;
    if (!walkTopTwo(Press::LeftDown, x, y)) notify(QF_EVENT_DOWN, x, y);
}

void QF_ScreenI::onLeftUp(int x, int y) {
    storePosition(x, y);
    if (QF_ComponentI* capture = leftCapture_) {
        // Cleared before the call, so the component sees no capture while it handles its release.
        leftCapture_ = nullptr;
        capture->mouseUp(x, y);
    } else if (!walkTopTwo(Press::LeftUp, x, y)) {
        notify(QF_EVENT_UP, x, y);
    }
    // Also drops a capture set while the release was handled; none outlasts the button.
    leftCapture_ = nullptr;
}

void QF_ScreenI::onRightDown(int x, int y) {
    storePosition(x, y);
    // A single walk, unlike the left button: a root-less top layer sends the press straight to the
    // callback.
    if (!walk(last_, Press::RightDown, x, y)) notify(QF_EVENT_RIGHT_DOWN, x, y);
}

void QF_ScreenI::onRightUp(int x, int y) {
    storePosition(x, y);
    if (QF_ComponentI* capture = rightCapture_) {
        rightCapture_ = nullptr;
        capture->rightUp(x, y);
    } else if (!walk(last_, Press::RightUp, x, y)) {
        notify(QF_EVENT_RIGHT_UP, x, y);
    }
    rightCapture_ = nullptr;
}

void QF_ScreenI::onMouseMove(int x, int y) {
    storePosition(x, y);
    // Sent for each move, before and regardless of what a component does with it.
    notify(QF_EVENT_MOVE, x, y);
    // A move capture bypasses the layers and leaves clearing the hover list to the component.
    // Button releases don't end it.
    if (moveCapture_) {
        moveCapture_->mouseMove(x, y);
        return;
    }
    if (!walkTopTwo(Press::Move, x, y)) clearHoverList();
}

void QF_ScreenI::onKeyDown(std::uint32_t wParam, std::int32_t lParam) {
    if (keyDownCallback_) keyDownCallback_(wParam, lParam);
}

void QF_ScreenI::onKeyUp(std::uint32_t wParam, std::int32_t lParam) {
    if (keyUpCallback_) keyUpCallback_(wParam, lParam);
}

void QF_ScreenI::onChar(std::uint32_t wParam, std::int32_t lParam) {
    // A non-zero result means the focused component used the character, and the callback doesn't
    // see it.
    if (focus_ && focus_->keyChar(wParam, lParam) != 0) return;
    if (charCallback_) charCallback_(wParam, lParam);
}

std::int32_t QF_ScreenI::reportEvent(QF_ComponentI* component, std::int32_t code, std::int32_t a,
                                     std::int32_t b) {
    QF_Component* handle = ownerOf<QF_Component>(component);
    if (!eventCallback_ || !handle) return 0;
    return eventCallback_(handle, code, a, b);
}

QF_ComponentI* QF_ScreenI::getHover(int depth) const {
    return depth >= 0 && depth < kHoverDepths ? hover_[depth] : nullptr;
}

void QF_ScreenI::setHover(int depth, QF_ComponentI* component) {
    if (!component || depth < 0 || depth >= kHoverDepths) return;
    // Moves within the same component end here, so mouseEnter comes once per stay.
    if (hover_[depth] == component) return;
    if (QF_ComponentI* old = hover_[depth]) {
        // Emptied before mouseLeave, so a nested call can't send the same component a second one.
        hover_[depth] = nullptr;
        old->mouseLeave();
    }
    hover_[depth] = component;
    component->mouseEnter();
}

// Ends hovering from `start` on and makes `start` the new count. With count 4 and start 2, entries
// 2 and 3 get mouseLeave. With count 1 and start 3 nobody leaves and the count rises to 3, which
// takes in the slots setHover has just filled, as setHover doesn't count.
void QF_ScreenI::clearHoverFrom(int start) {
    if (start < 0) start = 0;
    if (start > kHoverDepths) start = kHoverDepths;
    // Read each entry afresh: a leave may make the screen forget components.
    for (int i = start; i < hoverCount_ && i < kHoverDepths; ++i) {
        if (QF_ComponentI* entry = hover_[i]) {
            hover_[i] = nullptr;
            entry->mouseLeave();
        }
    }
    hoverCount_ = start;
}

void QF_ScreenI::clearHoverList() { clearHoverFrom(0); }

void QF_ScreenI::setKeyboardFocus(QF_ComponentI* component) {
    QF_ComponentI* old = focus_;
    // Switched first, so loseFocus already finds the new owner. Null just takes the focus away.
    focus_ = component;
    if (old && old != component) old->loseFocus();
}

// Calls neither mouseLeave nor loseFocus on the component, which may be in the middle of its
// destruction.
void QF_ScreenI::forgetComponent(QF_ComponentI* component) {
    if (!component) return;
    for (QF_ComponentI** held : {&leftCapture_, &rightCapture_, &moveCapture_, &focus_}) {
        if (*held == component) *held = nullptr;
    }
    for (QF_LayerI* layer = first_; layer; layer = layer->getNext()) {
        layer->forgetComponent(component);
    }
    // Closes the gap: A, B, C without B becomes A, C with count 2. Each entry is read and emptied
    // before the write, and `kept` never passes i, so nothing unread is overwritten.
    int kept = 0;
    for (int i = 0; i < hoverCount_ && i < kHoverDepths; ++i) {
        QF_ComponentI* entry = hover_[i];
        hover_[i] = nullptr;
        if (entry && entry != component) hover_[kept++] = entry;
    }
    // Entries beyond the count (set before a clear moved it) go too.
    for (int i = hoverCount_; i < kHoverDepths; ++i) {
        if (hover_[i] == component) hover_[i] = nullptr;
    }
    // Stored last, because the loop above still starts from the old count.
    hoverCount_ = kept;
}
