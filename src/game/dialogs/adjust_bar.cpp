/*
 * Builds a slider from three components at one position and keeps the fill in line with the thumb.
 * The thumb holds the value: setPos writes it there, getPos reads it back, and the class keeps no
 * copy. On a horizontal slider each reported change reaches valueChanged, which resizes the fill
 * and runs the change function. The release function runs separately, from mouseUp and from step.
 */
#include "game/dialogs/adjust_bar.h"

#include "framework/components/component.h"
#include "framework/components/factory.h"
#include "framework/images/bitmap.h"
#include "game/common/game_context.h"

namespace {

int widthOf(const QF_StaticBitmap* picture) { return picture ? picture->width() : 0; }
int heightOf(const QF_StaticBitmap* picture) { return picture ? picture->height() : 0; }

}  // namespace

CAdjustBar::CAdjustBar(const velmora::GameContext& context, int x, int y, int thumb, int thumbHover,
                       int track, int fill, QF_Component* parent, bool vertical,
                       CControlAction change, ReleaseFunction release)
    : trackPicture_(context.picture(track)),
      fillPicture_(context.picture(fill)),
      thumbPicture_(context.picture(thumb)),
      thumbHover_(context.picture(thumbHover)),
      vertical_(vertical),
      change_(change),
      release_(release) {
    const int trackWidth = widthOf(trackPicture_);
    const int thumbWidth = widthOf(thumbPicture_);
    trackLabel_.reset(QF_CreateComponent(QF_KIND_LABEL, parent, QF_ATTR_REL_X, x, QF_ATTR_REL_Y, y,
                                         QF_ATTR_PICTURE, trackPicture_, 0));
    fillLabel_.reset(QF_CreateComponent(QF_KIND_LABEL, parent, QF_ATTR_REL_X, x, QF_ATTR_REL_Y, y,
                                        QF_ATTR_PICTURE, fillPicture_, 0));
    // The width valueChanged would give for value 0, so the fill is right before the first report.
    if (fillLabel_) fillLabel_->setValue(QF_ATTR_WIDTH, thumbWidth / 2);
    // The width and orientation come before the picture, which measures the
    // travel along them.
    thumb_.reset(QF_CreateComponent(QF_KIND_SCROLLHANDLE, parent, QF_ATTR_REL_X, x, QF_ATTR_REL_Y,
                                    y, QF_ATTR_WIDTH, trackWidth, QF_ATTR_ORIENTATION,
                                    QF_HORIZONTAL, QF_ATTR_PICTURE, thumbPicture_, 0));
    claim(thumb_.get());
    // The range counts positions, so the last value is one less: a 200 pixel track and a 20 pixel
    // thumb give 180, values 0 to 179.
    if (thumb_) thumb_->setValue(QF_ATTR_RANGE, trackWidth - thumbWidth);
    if (vertical_) {
        if (thumb_) {
            thumb_->setValue(QF_ATTR_ORIENTATION, QF_VERTICAL);
            thumb_->setValue(QF_ATTR_HEIGHT, heightOf(trackPicture_));
        }
        if (fillLabel_) fillLabel_->setValue(QF_ATTR_HEIGHT, 0);
    }
}

CAdjustBar::~CAdjustBar() = default;

void CAdjustBar::mouseEnter() {
    if (thumb_) thumb_->setObject(QF_ATTR_PICTURE, thumbHover_);
}

void CAdjustBar::mouseLeave() {
    if (thumb_) thumb_->setObject(QF_ATTR_PICTURE, thumbPicture_);
}

void CAdjustBar::mouseUp(std::int32_t, std::int32_t) {
    if (release_) release_(this);
}

void CAdjustBar::valueChanged(std::int32_t value) {
    if (vertical_) return;
    // Half a thumb is added so the fill ends under the thumb's middle: with a 20 pixel thumb,
    // value 50 gives a width of 60.
    if (fillLabel_) fillLabel_->setValue(QF_ATTR_WIDTH, value + widthOf(thumbPicture_) / 2);
    if (change_) change_();
}

// Returns true even at either end or without a thumb, so Left and Right never move the focus off a
// slider.
bool CAdjustBar::step(int direction) {
    std::int32_t range = 0;
    if (thumb_) thumb_->getValue(QF_ATTR_RANGE, &range);
    const std::int32_t last = range - 1;
    if (last <= 0) return true;
    // Range 180 steps by 18: from 170, Right reaches 188 and is cut to 179. A range below 10 would
    // divide to 0, so it steps by 1.
    const std::int32_t stride = range / 10 > 0 ? range / 10 : 1;
    std::int32_t value = getPos() + (direction < 0 ? -stride : stride);
    value = value < 0 ? 0 : value > last ? last : value;
    if (value != getPos()) {
        setPos(value);
        if (release_) release_(this);
    }
    return true;
}

void CAdjustBar::setPos(std::int32_t value) {
    if (thumb_) thumb_->setValue(QF_ATTR_VALUE, value);
}

std::int32_t CAdjustBar::getPos() const {
    std::int32_t value = 0;
    if (thumb_) thumb_->getValue(QF_ATTR_VALUE, &value);
    return value;
}
