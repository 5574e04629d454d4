/*
 * Turns pointer input on a leaf into events; a press captures its button first, so the release
 * returns to the same leaf wherever the pointer is.
 */
#include "framework/components/primitive.h"

#include "framework/components/screen.h"

void QF_PrimitiveI::mouseDown(int x, int y) {
    QF_ComponentI::mouseDown(x, y);
    if (screen_) screen_->setLeftCapture(this);
    send(QF_EVENT_DOWN, eventA_, eventB_);
}

void QF_PrimitiveI::mouseUp(int x, int y) {
    QF_ComponentI::mouseUp(x, y);
    send(QF_EVENT_UP, x, y);
}

void QF_PrimitiveI::rightDown(int x, int y) {
    QF_ComponentI::rightDown(x, y);
    if (screen_) screen_->setRightCapture(this);
    send(QF_EVENT_RIGHT_DOWN, eventA_, eventB_);
}

void QF_PrimitiveI::rightUp(int x, int y) {
    QF_ComponentI::rightUp(x, y);
    send(QF_EVENT_RIGHT_UP, eventA_, eventB_);
}

void QF_PrimitiveI::mouseMove(int, int) {
    if (screen_) {
        screen_->setHover(depth_, this);
        // Nothing lies below a leaf, so components still hovered at greater depths get their
        // mouseLeave.
        screen_->clearHoverFrom(depth_ + 1);
    }
    send(QF_EVENT_MOVE, eventA_, eventB_);
}
