// A push button: one label whose picture follows the pointer and the
// enabled state; a press and a release on it call its function.
#pragma once

#include <memory>

#include "game/dialogs/control.h"

class QF_Component;
class QF_Screen;
class QF_StaticBitmap;

namespace velmora {
struct GameContext;
}

class CButton : public CControl {
public:
    // Pictures are bitmap-table numbers; -1 for no disabled picture. The
    // label is placed at (x, y) in `parent` and names `dialog` as its owner;
    // the pictures come from `context`, which outlives the button.
    CButton(const velmora::GameContext& context, int x, int y, int normal, int hover,
            QF_Component* parent, QF_Screen* dialog, CControlAction click, int disabled = -1);
    ~CButton() override;

    void mouseEnter() override;
    void mouseLeave() override;
    void mouseDown(std::int32_t a, std::int32_t b) override;
    void mouseUp(std::int32_t x, std::int32_t y) override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override { return !disabled_; }
    QF_Component* focusComponent() const override { return label_.get(); }
    // As a press and a release on an enabled button.
    void press() override;
    bool takesEnter() const override { return true; }

    // New pictures; with -1 the disabled picture stays. Enabled or not
    // stays as it was.
    void setImages(int normal, int hover, int disabled);

    // A chosen button (the records' tab shown) keeps the third picture, as
    // a disabled one, but stays enabled and takes the focus.
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }

    QF_Component* label() const { return label_.get(); }
    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }

private:
    void show(QF_StaticBitmap* picture);
    void showState();

    std::unique_ptr<QF_Component> label_;
    const velmora::GameContext& context_;
    QF_StaticBitmap* normal_ = nullptr;
    QF_StaticBitmap* hover_ = nullptr;
    QF_StaticBitmap* disabledPicture_ = nullptr;
    CControlAction click_ = nullptr;
    bool pressed_ = false;
    bool hovered_ = false;
    bool disabled_ = false;
    bool chosen_ = false;
};
