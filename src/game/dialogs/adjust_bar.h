// The slider: a track, a fill that grows with the value, and a thumb (a
// scroll handle as wide as the track, so a press anywhere on the track
// reaches it).
#pragma once

#include <functional>
#include <memory>

#include "game/dialogs/control.h"

class QF_Component;
class QF_StaticBitmap;

namespace velmora {
struct GameContext;
}

class CAdjustBar : public CControl {
public:
    using ReleaseFunction = std::function<void(CAdjustBar* slider)>;

    // Pictures are bitmap-table numbers. The value runs from 0 to the track
    // width minus the thumb width minus 1.
    CAdjustBar(const velmora::GameContext& context, int x, int y, int thumb, int thumbHover,
               int track, int fill, QF_Component* parent, bool vertical, CControlAction change,
               ReleaseFunction release);
    ~CAdjustBar() override;

    void mouseEnter() override;
    void mouseLeave() override;
    // Every left release the thumb reports.
    void mouseUp(std::int32_t x, std::int32_t y) override;
    void valueChanged(std::int32_t value) override;

    QF_Component* focusComponent() const override { return thumb_.get(); }
    // A tenth of the range along the track, then as a release of the thumb.
    bool step(int direction) override;

    // Ignored outside 0 to range - 1; otherwise the thumb reports the new
    // value back, so valueChanged runs.
    void setPos(std::int32_t value);
    std::int32_t getPos() const;

    QF_Component* thumb() const { return thumb_.get(); }
    QF_Component* fill() const { return fillLabel_.get(); }

private:
    QF_StaticBitmap* trackPicture_ = nullptr;
    QF_StaticBitmap* fillPicture_ = nullptr;
    QF_StaticBitmap* thumbPicture_ = nullptr;
    QF_StaticBitmap* thumbHover_ = nullptr;
    std::unique_ptr<QF_Component> thumb_;
    std::unique_ptr<QF_Component> trackLabel_;
    std::unique_ptr<QF_Component> fillLabel_;
    bool vertical_ = false;
    CControlAction change_ = nullptr;
    ReleaseFunction release_ = nullptr;
};
