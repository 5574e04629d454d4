// The keyboard focus of a dialog: which of its controls Enter, Space and
// the pad's A press, moved by Tab, Shift+Tab, the arrows or the d-pad in
// reading order (top to bottom, then left to right), and the ring drawn
// around it.
#pragma once

#include <vector>

class CControl;
class QF_ddSurface;

class CFocusRing {
public:
    // Controls that offer no focus component are left out.
    void add(CControl* control);
    // Back to the first enabled control in reading order.
    void reset();
    // Gives the focus to `control`, one of those added.
    void focus(CControl* control) { focused_ = control; }
    // Moves `delta` places (-1 back, +1 on) among the enabled controls,
    // round the ends.
    void move(int delta);
    // The focused control; the first enabled one when none was chosen or
    // the chosen one is disabled now; null when none is enabled.
    CControl* focused() const;
    // The ring round the focused control.
    void draw(QF_ddSurface* surface) const;

private:
    std::vector<CControl*> ordered() const;

    std::vector<CControl*> controls_;
    CControl* focused_ = nullptr;
};
