/*
 * Turns pointer presses and drags on a thumb into a value, and values set from outside into a
 * thumb position. The state behind both is offset_, the thumb's pixels from the track's start, and
 * travel_, the largest offset; value_ is the same position scaled to the range. Pointer input goes
 * through moveThumbTo, while setValue converts the other way. Orientation should be set before the
 * picture or source rectangle, because setting it recomputes neither travel nor cross size.
 */
#include "framework/components/scroll_handle.h"

#include <algorithm>

#include "framework/components/picture.h"
#include "framework/components/screen.h"
#include "framework/platform/platform.h"

namespace {

// 32-bit results of products that could pass 32 bits on the way.
std::int32_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    // Truncates toward zero and needs a nonzero c; callers test their divisor first.
    return static_cast<std::int32_t>(a * b / c);
}

void captureMouse(bool capture) {
    if (qf::platform::Platform* platform = qf::platform::current()) platform->captureMouse(capture);
}

// Windows report positions left of or above the window with bit 15 set;
// ours come signed. Either counts as the edge.
int edgeClamped(int coordinate) { return coordinate < 0 || (coordinate & 0x8000) ? 0 : coordinate; }

}  // namespace

int QF_ScrollHandleI::thumbLength() const {
    // A source rectangle, once set, overrides the picture's own size.
    if (source_) return vertical() ? source_->height : source_->width;
    return vertical() ? qf::components::pictureHeight(picture_)
                      : qf::components::pictureWidth(picture_);
}

int QF_ScrollHandleI::thumbCross() const {
    if (source_) return vertical() ? source_->width : source_->height;
    return vertical() ? qf::components::pictureWidth(picture_)
                      : qf::components::pictureHeight(picture_);
}

void QF_ScrollHandleI::updateTravel() {
    // Without a picture there is no thumb to move.
    travel_ = picture_ ? (vertical() ? height_ : width_) - thumbLength() - 1 : 0;
}

void QF_ScrollHandleI::updateGeometry() {
    updateTravel();
    if (!picture_) return;
    if (vertical())
        width_ = thumbCross();
    else
        height_ = thumbCross();
}

// An unchanged offset returns early and leaves value_ alone. With travel 150 and range 100,
// setting value 50 puts the thumb at 50 * 150 / 99 = 75; converting 75 back would give 49, so the
// early return keeps the exact 50.
void QF_ScrollHandleI::moveThumbTo(int offset) {
    offset = std::max(0, std::min(offset, travel_));
    if (offset == offset_) return;
    offset_ = offset;
    if (travel_ > 0) value_ = mulDiv(offset_, range_ - 1, travel_);
}

void QF_ScrollHandleI::draw() {
    QF_ddSurface* surface = getSurface();
    if (isZeroSize() || !surface || !picture_) return;
    const int x = vertical() ? x_ : x_ + offset_;
    const int y = vertical() ? y_ + offset_ : y_;
    qf::components::drawPicture(picture_, surface, x, y, source_.value_or(QF_SourceRect{}),
                                palette_);
}

void QF_ScrollHandleI::mouseDown(int px, int py) {
    if (screen_) screen_->setLeftPressFlag(false);
    if (picture_) {
        const int pointer = vertical() ? py : px;
        // Screen coordinate of the thumb's leading edge; the thumb covers edge up to, but not
        // including, edge + thumbLength().
        const int edge = (vertical() ? y_ : x_) + offset_;
        if (pointer >= edge && pointer < edge + thumbLength()) {
            if (screen_) screen_->setMoveCapture(this);
            // Distance from the thumb's edge to the pointer, held constant while dragging. With
            // the track at 20 and offset 30, a press at 55 stores 5; moving to 75 then gives
            // offset 75 - 5 - 20 = 50.
            grab_ = pointer - offset_ - (vertical() ? y_ : x_);
            if (screen_ && screen_->getWindow()) captureMouse(true);
            dragging_ = true;
        } else {
            paging_ = true;
            pageDirection_ = pointer < edge ? -1 : 1;
            pressX_ = px;
            pressY_ = py;
            pageStep();
        }
    }
    QF_PrimitiveI::mouseDown(px, py);
}

void QF_ScrollHandleI::pageStep() {
    // The height serves both orientations, as it always has.
    const int byRange = range_ > 0 ? height_ / range_ : 0;
    // The minimum wins whenever the range is large against the height: 200 / 100 is 2, so the
    // default step of 10 applies.
    const int step = std::max(byRange, minPageStep_);
    const int origin = vertical() ? y_ : x_;
    const int press = vertical() ? pressY_ : pressX_;
    const int extent = thumbLength();
    int target = offset_ + step * pageDirection_;
    // Never past the pressed point.
    if (pageDirection_ < 0) {
        // Moving back, the thumb's far end stops at the press: from offset 100 with length 20,
        // step 40 and a press at 95 on a track at 0, target 60 would end at 80, so it becomes 75.
        if (origin + target + extent <= press) target = press - origin - extent;
    } else if (origin + target >= press) {
        target = press - origin;
    }
    // The track's limits are applied here, after the limit at the press.
    moveThumbTo(target);
    send(QF_EVENT_VALUE, value_, 0);
}

void QF_ScrollHandleI::mouseMove(int px, int py) {
    // The screen's move capture, not dragging_, decides whether a move drags the thumb.
    if (!screen_ || screen_->getMoveCapture() != this) {
        QF_PrimitiveI::mouseMove(px, py);
        return;
    }
    const int pointer = edgeClamped(vertical() ? py : px);
    moveThumbTo(pointer - grab_ - (vertical() ? y_ : x_));
    QF_PrimitiveI::mouseMove(px, py);
    send(QF_EVENT_VALUE, value_, 0);
}

void QF_ScrollHandleI::mouseUp(int px, int py) {
    // Captures are released only if this thumb took them, so ending a paging press leaves them
    // alone.
    if (dragging_) {
        if (screen_) screen_->setMoveCapture(nullptr);
        captureMouse(false);
        dragging_ = false;
    }
    QF_PrimitiveI::mouseUp(px, py);
}

void QF_ScrollHandleI::setObject(std::int32_t key, QF_Implementation* object) {
    if (key != QF_ATTR_PICTURE) return;
    picture_ = object;
    // Also runs for null, which sets travel to 0 but keeps the last cross size.
    updateGeometry();
}

void QF_ScrollHandleI::setRect(std::int32_t key, const QF_SourceRect* rect) {
    if (key != QF_ATTR_SOURCE_RECT) return;
    if (rect)
        source_ = *rect;
    else
        source_.reset();
    updateGeometry();
}

void QF_ScrollHandleI::setValue(std::int32_t key, std::int32_t value) {
    switch (key) {
        case QF_ATTR_ORIENTATION:
            orientation_ = value;
            return;
        case QF_ATTR_PALETTE:
            palette_ = value;
            return;
        case QF_ATTR_PAGE_STEP:
            if (value > 0 && value < 2000) minPageStep_ = value;
            return;
        case QF_ATTR_RANGE:
            range_ = value;
            // The thumb stays put and its value is rescaled, without an event: offset 75 of 150
            // means 49 at range 100 and 99 at range 200.
            if (travel_ > 0) value_ = mulDiv(value - 1, offset_, travel_);
            return;
        case QF_ATTR_VALUE:
            // Out-of-range values are dropped without an event.
            if (value < 0 || value >= range_) return;
            value_ = value;
            // A range of 1 would divide by zero, so the offset is left as it is.
            if (range_ >= 2) offset_ = mulDiv(value, travel_, range_ - 1);
            send(QF_EVENT_VALUE, value, 0);
            return;
        default:
            break;
    }
    // The base class goes first because updateTravel reads the track's size.
    QF_PrimitiveI::setValue(key, value);
    // The track moved or changed length along the thumb's way.
    const bool along = vertical()
                           ? (key == QF_ATTR_Y || key == QF_ATTR_REL_Y || key == QF_ATTR_HEIGHT)
                           : (key == QF_ATTR_X || key == QF_ATTR_REL_X || key == QF_ATTR_WIDTH);
    if (along && picture_) updateTravel();
}

QF_Implementation* QF_ScrollHandleI::getObject(std::int32_t key) const {
    return key == QF_ATTR_PICTURE ? picture_ : nullptr;
}

void QF_ScrollHandleI::getRect(std::int32_t key, QF_SourceRect* out) const {
    *out = key == QF_ATTR_SOURCE_RECT ? source_.value_or(QF_SourceRect{}) : QF_SourceRect{};
}

void QF_ScrollHandleI::getValue(std::int32_t key, std::int32_t* out) const {
    switch (key) {
        case QF_ATTR_ORIENTATION:
            *out = orientation_;
            break;
        case QF_ATTR_PALETTE:
            *out = palette_;
            break;
        case QF_ATTR_PAGE_STEP:
            *out = minPageStep_;
            break;
        case QF_ATTR_RANGE:
            *out = range_;
            break;
        case QF_ATTR_VALUE:
            *out = value_;
            break;
        default:
            QF_PrimitiveI::getValue(key, out);
            break;
    }
}
