// Frames and clip windows: one child over a background picture or colour.
// Their margins are stored and reported only; neither clips its child.
#pragma once

#include "framework/components/single_manager.h"
#include "framework/components/with_background.h"

// What the two kinds share: the background and the margins.
class QF_PanelManagerI : public QF_WithBackground<QF_SingleManagerI> {
public:
    void setValue(std::int32_t key, std::int32_t value) override;
    void getValue(std::int32_t key, std::int32_t* out) const override;

protected:
    // The background, then the child; `overrideLayer` sets the child's
    // draw layer to this container's first.
    void paint(bool overrideLayer);

    std::int32_t marginX_ = 0;
    std::int32_t marginY_ = 0;
};

class QF_FrameI : public QF_PanelManagerI {
public:
    void draw() override { paint(false); }
};

class QF_ClipWindowI : public QF_PanelManagerI {
public:
    void draw() override { paint(true); }
    int forwardsDrag() override { return 0; }
};

class QF_Frame : public QF_Manager {};
class QF_ClipWindow : public QF_Manager {};
