// The base of the game's controls. A control owns framework components and
// changes their pictures as the pointer moves over them; its dialog (or the
// play screen) passes it the events of the component whose QF_ATTR_USER_B
// holds it.
#pragma once

#include <cstdint>
#include <functional>

class QF_Component;

// What a control calls on a completed action, usually a member of the
// dialog that owns the control.
using CControlAction = std::function<void()>;

class CControl {
public:
    CControl() = default;
    virtual ~CControl() = default;
    CControl(const CControl&) = delete;
    CControl& operator=(const CControl&) = delete;

    virtual void mouseEnter() {}
    virtual void mouseLeave() {}
    // The component's event values (0 for every control).
    virtual void mouseDown(std::int32_t a, std::int32_t b) { (void)a, (void)b; }
    // The pointer position.
    virtual void mouseUp(std::int32_t x, std::int32_t y) { (void)x, (void)y; }
    virtual void valueChanged(std::int32_t value) { (void)value; }
    virtual void setEnabled(bool enabled) { (void)enabled; }
    virtual void notify(std::int32_t value) { (void)value; }
    virtual bool isEnabled() const { return true; }

    // --- the keyboard and the gamepad -----------------------------------
    // The component the focus ring is drawn around; null: never focused.
    virtual QF_Component* focusComponent() const { return nullptr; }
    // Enter, Space or the pad's A on the focused control.
    virtual void press() {}
    // Whether Enter on the focused control is its own press (a button's);
    // otherwise Enter goes to the dialog's default control.
    virtual bool takesEnter() const { return false; }
    // Left (-1) or Right (+1) on the focused control; false when the
    // control does not move, so the keys move the focus instead.
    virtual bool step(int direction) {
        (void)direction;
        return false;
    }

protected:
    // Marks `component` as standing for this control.
    void claim(QF_Component* component);
};

// The control a component stands for, or null (no component, or one that
// is not a control, such as a frame piece or a plain label).
CControl* controlOf(QF_Component* component);

// Hands a screen event (QF_EVENT_ codes) to the control of `component`:
// press, release, enter, leave and value changes; other codes change
// nothing. True when a control took it.
bool dispatchControlEvent(QF_Component* component, std::int32_t code, std::int32_t a,
                          std::int32_t b);
