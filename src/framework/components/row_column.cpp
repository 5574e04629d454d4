/*
 * Lays children out in list order and takes its own size from them. Adding a child appends it,
 * adopts it and runs the layout, which works in two passes: along the main direction, then across
 * it. Removing, replacing and changing attributes leave positions as they are until the next
 * addChild. Drawing and input use the positions found last.
 */
#include "framework/components/row_column.h"

#include <algorithm>

#include "framework/components/layer.h"

QF_RowColumnI::~QF_RowColumnI() {
    // Makes removeChild return at once, so the list can't change under this loop if detaching a
    // child calls back.
    destroying_ = true;
    for (QF_ComponentI* child : children_.items()) {
        // A child that names another parent by now keeps that link.
        if (child->getParent() == this) child->setParent(nullptr);
    }
}

void QF_RowColumnI::draw() {
    QF_LayerI* layer = getEffectiveLayer();
    QF_ddSurface* surface = getSurface();
    if (isZeroSize() || !surface) return;
    // Painted before the children, which would otherwise be covered by it.
    background_.paint(*this, surface);
    for (QF_ComponentI* child : children_.items()) {
        child->setDrawLayer(layer);
        child->draw();
    }
}

void QF_RowColumnI::layout() {
    const bool horizontal = orientation_ == QF_HORIZONTAL;
    // Size and cursor start afresh, and the first pass sets absolute positions, so shifts from an
    // earlier layout don't add up.
    width_ = 2 * marginX_;
    height_ = 2 * marginY_;
    int cursorX = x_ + marginX_;
    int cursorY = y_ + marginY_;
    int cross = 0;
    // setValue moves each child alone; its own children stay where they are.
    for (QF_ComponentI* child : children_.items()) {
        child->setValue(QF_ATTR_X, cursorX);
        child->setValue(QF_ATTR_Y, cursorY);
        if (horizontal) {
            // With margin 5, spacing 2 and widths 10 and 20, the children go to x_ + 5 and x_ +
            // 17, and width_ grows from 10 to 22 and 44.
            const int step = spacing_ + child->getWidth();
            width_ += step;
            cursorX += step;
            cross = std::max(cross, child->getHeight());
        } else {
            const int step = spacing_ + child->getHeight();
            height_ += step;
            cursorY += step;
            cross = std::max(cross, child->getWidth());
        }
    }
    if (horizontal) {
        height_ += cross;
        // Takes off the spacing counted after the last child: 44 becomes 42 in the example above.
        width_ -= spacing_;
    } else {
        width_ += cross;
        height_ -= spacing_;
    }
    // Placement across the row moves a child with its descendants.
    for (QF_ComponentI* child : children_.items()) {
        int m = 0;
        if (horizontal && valign_ == QF_ALIGN_MIDDLE) {
            // The child already stands at the top margin, so m is only the extra shift: height_
            // 40, margin 5 and child height 10 give (40 - 10 - 10) / 2 = 10.
            m = (height_ - 2 * marginY_ - child->getHeight()) / 2;
        } else if (horizontal && valign_ == QF_ALIGN_BOTTOM) {
            m = height_ - child->getHeight() - marginY_;
        } else if (!horizontal && halign_ == QF_ALIGN_CENTER) {
            m = (width_ - 2 * marginX_ - child->getWidth()) / 2;
        } else if (!horizontal && halign_ == QF_ALIGN_RIGHT) {
            // The mirror of the bottom placement of a row.
            m = width_ - child->getWidth() - marginX_;
        }
        // The largest child across gets 0 when centred and stays at the margin.
        if (m <= 0) continue;
        if (horizontal)
            child->moveBy(0, m);
        else
            child->moveBy(m, 0);
    }
}

void QF_RowColumnI::setValue(std::int32_t key, std::int32_t value) {
    // The background sees the key first and, when it takes it, ends the call; getValue asks in the
    // same order.
    if (background_.setValue(key, value)) return;
    switch (key) {
        case QF_ATTR_ORIENTATION:
            orientation_ = value;
            break;
        case QF_ATTR_SPACING:
            spacing_ = value;
            break;
        case QF_ATTR_HALIGN:
            halign_ = value;
            break;
        case QF_ATTR_VALIGN:
            valign_ = value;
            break;
        case QF_ATTR_MARGIN_X:
            marginX_ = value;
            break;
        case QF_ATTR_MARGIN_Y:
            marginY_ = value;
            break;
        default:
            QF_ComponentI::setValue(key, value);
            break;
    }
}

void QF_RowColumnI::getValue(std::int32_t key, std::int32_t* out) const {
    if (background_.getValue(key, out)) return;
    switch (key) {
        case QF_ATTR_ORIENTATION:
            *out = orientation_;
            break;
        case QF_ATTR_SPACING:
            *out = spacing_;
            break;
        case QF_ATTR_HALIGN:
            *out = halign_;
            break;
        case QF_ATTR_VALIGN:
            *out = valign_;
            break;
        case QF_ATTR_MARGIN_X:
            *out = marginX_;
            break;
        case QF_ATTR_MARGIN_Y:
            *out = marginY_;
            break;
        default:
            QF_ComponentI::getValue(key, out);
            break;
    }
}

void QF_RowColumnI::addChild(QF_ComponentI* child) {
    // A child already listed is ignored and keeps its place.
    if (!child || children_.contains(child)) return;
    children_.append(child);
    adopt(child);
    // Comes last, since it needs the child in the list and measures it after adoption.
    layout();
}

void QF_RowColumnI::removeChild(QF_ComponentI* child) {
    if (destroying_ || !child || !children_.contains(child)) return;
    // Out of the list before release, so a removal triggered by release finds nothing left to do.
    children_.remove(child);
    release(child);
}

void QF_RowColumnI::replaceChild(QF_ComponentI* oldChild, QF_ComponentI* newChild) {
    // When the list reports no replacement, neither child is touched.
    if (!oldChild || !newChild || !children_.replace(oldChild, newChild)) return;
    oldChild->setScreen(nullptr);
    newChild->setScreen(screen_);
    // The parent links follow the list, so that a destroyed child leaves it.
    if (oldChild->getParent() == this) oldChild->setParent(nullptr);
    newChild->setParent(this);
}

void QF_RowColumnI::forEachChild(const std::function<void(QF_ComponentI*)>& visit) const {
    for (QF_ComponentI* child : children_.items()) visit(child);
}
