/*
 * Keeps a ticked flag and shows the picture that matches it and the pointer. A click flips the
 * flag in mouseUp, a key flips it through press, and both then run the change function; setTicked
 * sets it silently, for an owner loading a value.
 */
#include "game/dialogs/check_box.h"

#include "framework/components/component.h"
#include "framework/components/factory.h"
#include "framework/components/screen.h"
#include "framework/images/bitmap.h"
#include "game/common/game_context.h"

CCheckBox::CCheckBox(const velmora::GameContext& context, int x, int y, int unticked,
                     int untickedHover, int tickedHover, int ticked, QF_Component* parent,
                     QF_Screen* dialog, CControlAction change)
    : unticked_(context.picture(unticked)),
      untickedHover_(context.picture(untickedHover)),
      tickedHover_(context.picture(tickedHover)),
      tickedPicture_(context.picture(ticked)),
      change_(change) {
    label_.reset(QF_CreateComponent(QF_KIND_LABEL, parent, QF_ATTR_REL_X, x, QF_ATTR_REL_Y, y,
                                    QF_ATTR_PICTURE, unticked_, 0));
    claim(label_.get());
    if (label_) label_->setUserPointer(QF_ATTR_USER_A, static_cast<const QF_Object*>(dialog));
}

CCheckBox::~CCheckBox() = default;

void CCheckBox::show(QF_StaticBitmap* picture) {
    if (label_) label_->setObject(QF_ATTR_PICTURE, picture);
}

void CCheckBox::mouseEnter() { show(ticked_ ? tickedHover_ : untickedHover_); }

void CCheckBox::mouseLeave() { show(ticked_ ? tickedPicture_ : unticked_); }

void CCheckBox::mouseDown(std::int32_t, std::int32_t) { pressed_ = true; }

void CCheckBox::mouseUp(std::int32_t x, std::int32_t y) {
    const QF_ComponentI* label = implOf<QF_ComponentI>(label_.get());
    const bool inside = label && label->containsPoint(x, y);
    if (inside && pressed_) ticked_ = !ticked_;
    // The flag is settled before the picture is chosen: a click that ticks the box shows the
    // ticked hover picture at once, and a release outside shows the plain one.
    if (inside)
        mouseEnter();
    else
        mouseLeave();
    pressed_ = false;
    // This also runs when nothing was toggled, so the function has to read isTicked and not assume
    // a flip.
    if (change_) change_();
}

void CCheckBox::press() {
    // setTicked shows the picture without hover, even with the pointer over the box.
    setTicked(!ticked_);
    if (change_) change_();
}

void CCheckBox::setTicked(bool ticked) {
    ticked_ = ticked;
    show(ticked_ ? tickedPicture_ : unticked_);
}
