// The base of every dialog: a screen of its own whose one layer holds a
// bulletin board at the dialog's rectangle, the frame around it and the
// dialog's controls. It is drawn onto the play screen's layer, never shown
// itself, and receives the window's input while it is the open dialog.
#pragma once

#include <memory>
#include <vector>

#include "framework/components/screen.h"
#include "game/dialogs/adjust_bar.h"
#include "game/dialogs/control.h"
#include "game/dialogs/edit_box.h"
#include "game/dialogs/focus_ring.h"

class CButton;
class CCheckBox;
class QF_BBoardI;
class QF_Component;
class QF_LayerI;

namespace velmora {
struct GameContext;
}

class CDialogBox : public QF_Screen {
public:
    // The rectangle in screen pixels; the dialog is shown in the window of
    // `context` and draws with its pictures. The context outlives it.
    CDialogBox(velmora::GameContext& context, int x, int y, int width, int height);
    ~CDialogBox() override;

    // Every frame around drawing the components.
    virtual void beforeDraw(float elapsedMs) { (void)elapsedMs; }
    virtual void afterDraw(float elapsedMs) { (void)elapsedMs; }
    // The dialog becomes the open one; `layer` is the play screen's last
    // layer. Puts every control back to its picture without the pointer.
    virtual void onOpen(QF_LayerI* layer);
    virtual void extra() {}

    // Controls at positions relative to the dialog, with bitmap-table
    // picture numbers; the dialog owns them.
    CButton* addButton(int x, int y, int normal, int hover, CControlAction click,
                       int disabled = -1);
    CCheckBox* addCheckBox(int x, int y, int unticked, int untickedHover, int tickedHover,
                           int ticked, CControlAction change);
    CAdjustBar* addAdjustBar(int x, int y, int thumb, int thumbHover, int track, int fill,
                             bool vertical, CControlAction change,
                             CAdjustBar::ReleaseFunction release);
    CEditBox* addEditBox(int x, int y, int frame, int fontChoice, int maxLength,
                         CEditBox::PressFunction press);

    // Paints the whole tree onto `layer`, and the focus ring while the
    // keys own the input.
    void drawOn(QF_LayerI* layer);

    // --- the keyboard and the gamepad ------------------------------------
    enum class Nav { Next, Previous, Up, Down, Left, Right, Press, Enter, Back };
    // Moves the focus, steps a focused slider, presses the focused
    // control (Enter: the default control, unless the focused one takes
    // Enter itself), or presses the way back.
    void navigate(Nav nav);
    // A key pressed or let go while the dialog is open; the base turns
    // Tab, the arrows, Enter, Space and Escape into navigation.
    virtual void keyDown(std::uint32_t key, bool shift);
    virtual void keyUp(std::uint32_t key) { (void)key; }
    CControl* focusedControl() const { return focus_.focused(); }

    velmora::GameContext& context() const { return context_; }
    QF_Component* root() const { return root_.get(); }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }

protected:
    // The control Escape and the pad's B press (Cancel, No, Close...).
    void setBackControl(CControl* control) { back_ = control; }
    // The control the dialog opens with the focus on, and that Enter
    // presses wherever the focus stands on a control that does not use
    // Enter (OK, Play, Close; No for a question).
    void setDefaultControl(CControl* control) { default_ = control; }
    // After the keys moved the focus.
    virtual void focusMoved() {}
    // The control Enter presses until the keys move the focus.
    void setFocus(CControl* control) { focus_.focus(control); }

    // A label showing picture `picture` at (x, y) in the dialog, for the
    // subclass to keep.
    std::unique_ptr<QF_Component> makeLabel(int x, int y, int picture);

private:
    void addFrame();
    template <class Control>
    Control* keep(std::unique_ptr<Control> control);

    velmora::GameContext& context_;
    int x_;
    int y_;
    int width_;
    int height_;
    std::unique_ptr<QF_Component> root_;
    QF_BBoardI* rootImpl_ = nullptr;
    std::vector<std::unique_ptr<CControl>> controls_;
    std::vector<std::unique_ptr<QF_Component>> decorations_;
    CFocusRing focus_;
    CControl* back_ = nullptr;
    CControl* default_ = nullptr;
};
