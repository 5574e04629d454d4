// A check box: one label showing the ticked or unticked picture, each with
// a hover form; a press and a release on it toggle it.
#pragma once

#include <memory>

#include "game/dialogs/control.h"

class QF_Component;
class QF_Screen;
class QF_StaticBitmap;

namespace velmora {
struct GameContext;
}

class CCheckBox : public CControl {
public:
    // Pictures are bitmap-table numbers, drawn from `context`.
    CCheckBox(const velmora::GameContext& context, int x, int y, int unticked, int untickedHover,
              int tickedHover, int ticked, QF_Component* parent, QF_Screen* dialog,
              CControlAction change);
    ~CCheckBox() override;

    void mouseEnter() override;
    void mouseLeave() override;
    void mouseDown(std::int32_t a, std::int32_t b) override;
    // Runs the change function on every release, toggled or not.
    void mouseUp(std::int32_t x, std::int32_t y) override;

    QF_Component* focusComponent() const override { return label_.get(); }
    // Toggles it and runs the change function, as a click does.
    void press() override;

    // Calls no function.
    void setTicked(bool ticked);
    bool isTicked() const { return ticked_; }

    QF_Component* label() const { return label_.get(); }

private:
    void show(QF_StaticBitmap* picture);

    std::unique_ptr<QF_Component> label_;
    QF_StaticBitmap* unticked_ = nullptr;
    QF_StaticBitmap* untickedHover_ = nullptr;
    QF_StaticBitmap* tickedHover_ = nullptr;
    QF_StaticBitmap* tickedPicture_ = nullptr;
    bool pressed_ = false;
    bool ticked_ = false;
    CControlAction change_ = nullptr;
};
