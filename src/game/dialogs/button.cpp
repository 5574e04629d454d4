/*
 * Turns pointer and key input on a label into a call of the click function. The pointer path needs
 * mouseDown and then mouseUp inside the label, while press goes straight to the call; neither
 * calls it on a disabled button. Hovering, choosing and enabling each set a flag and end in
 * showState, which picks the picture from the flags together.
 */
#include "game/dialogs/button.h"

#include "framework/components/component.h"
#include "framework/components/factory.h"
#include "framework/components/screen.h"
#include "framework/images/bitmap.h"
#include "game/common/game_context.h"
#include "game/sound/game_sound.h"

CButton::CButton(const velmora::GameContext& context, int x, int y, int normal, int hover,
                 QF_Component* parent, QF_Screen* dialog, CControlAction click, int disabled)
    : context_(context),
      normal_(context.picture(normal)),
      hover_(context.picture(hover)),
      disabledPicture_(disabled != -1 ? context.picture(disabled) : nullptr),
      click_(click) {
    label_.reset(QF_CreateComponent(QF_KIND_LABEL, parent, QF_ATTR_REL_X, x, QF_ATTR_REL_Y, y,
                                    QF_ATTR_PICTURE, normal_, 0));
    claim(label_.get());
    if (label_) label_->setUserPointer(QF_ATTR_USER_A, static_cast<const QF_Object*>(dialog));
}

CButton::~CButton() = default;

void CButton::show(QF_StaticBitmap* picture) {
    if (label_) label_->setObject(QF_ATTR_PICTURE, picture);
}

void CButton::showState() {
    // Disabled or chosen wins over hover. hovered_ is still kept meanwhile, so the right picture
    // returns when that state ends with the pointer still there.
    show(disabled_ || chosen_ ? disabledPicture_ : hovered_ ? hover_ : normal_);
}

void CButton::mouseEnter() {
    hovered_ = true;
    showState();
}

void CButton::mouseLeave() {
    hovered_ = false;
    showState();
}

void CButton::setChosen(bool chosen) {
    chosen_ = chosen;
    showState();
}

void CButton::mouseDown(std::int32_t, std::int32_t) { pressed_ = true; }

void CButton::mouseUp(std::int32_t x, std::int32_t y) {
    const QF_ComponentI* label = implOf<QF_ComponentI>(label_.get());
    if (label && label->containsPoint(x, y) && pressed_ && click_ && !disabled_) {
        if (context_.sound) context_.sound->play(velmora::kSoundClick);
        click_();
    }
    // Cleared on a release anywhere, so a press dragged off the label does not count towards a
    // later release.
    pressed_ = false;
}

void CButton::press() {
    // No pointer position or earlier mouseDown is asked for, as a key press has neither.
    if (!click_ || disabled_) return;
    if (context_.sound) context_.sound->play(velmora::kSoundClick);
    click_();
}

void CButton::setEnabled(bool enabled) {
    disabled_ = !enabled;
    showState();
}

void CButton::setImages(int normal, int hover, int disabled) {
    normal_ = context_.picture(normal);
    hover_ = context_.picture(hover);
    // The enabled state is the owner's: new pictures never change it.
    if (disabled != -1) disabledPicture_ = context_.picture(disabled);
    showState();
}
