/*
 * Ties components to controls: claim() stores the control in a component, controlOf() reads it
 * back, and dispatchControlEvent() turns an event code into the matching virtual call.
 */
#include "game/dialogs/control.h"

#include "framework/components/component.h"

void CControl::claim(QF_Component* component) {
    // `this` is a CControl pointer here whatever the subclass, so the cast back in controlOf()
    // yields the same pointer.
    if (component) component->setUserPointer(QF_ATTR_USER_B, static_cast<const void*>(this));
}

CControl* controlOf(QF_Component* component) {
    if (!component) return nullptr;
    // Only claim() stores a value here, and it stores a CControl.
    return const_cast<CControl*>(
        static_cast<const CControl*>(component->getUserPointer(QF_ATTR_USER_B)));
}

bool dispatchControlEvent(QF_Component* component, std::int32_t code, std::int32_t a,
                          std::int32_t b) {
    CControl* control = controlOf(component);
    if (!control) return false;
    switch (code) {
        case QF_EVENT_DOWN:
            control->mouseDown(a, b);
            break;
        case QF_EVENT_UP:
            control->mouseUp(a, b);
            break;
        case QF_EVENT_ENTER:
            control->mouseEnter();
            break;
        case QF_EVENT_LEAVE:
            control->mouseLeave();
            break;
        case QF_EVENT_VALUE:
            control->valueChanged(a);
            break;
        default:
            break;
    }
    // Also reached for codes the switch ignores: true means a control was found, not that it
    // reacted.
    return true;
}
