// Frames and clip windows: one child over a background picture or colour.
// Their margins are stored and reported only; neither clips its child.
#pragma once

#include "framework/components/background.h"
#include "framework/components/single_manager.h"

// What the two kinds share: the background and the margins.
class QF_PanelManagerI : public QF_SingleManagerI {
public:
    void setColor(std::int32_t key, const QF_Colour* colour) override;
    void setObject(std::int32_t key, QF_Implementation* object) override;
    void setRect(std::int32_t key, const QF_SourceRect* rect) override;
    void setValue(std::int32_t key, std::int32_t value) override;
    QF_Implementation* getObject(std::int32_t key) const override;
    void getRect(std::int32_t key, QF_SourceRect* out) const override;
    void getValue(std::int32_t key, std::int32_t* out) const override;

    void releasePicture() { background_.picture = nullptr; }

protected:
    // The background, then the child; `overrideLayer` sets the child's
    // draw layer to this container's first.
    void paint(bool overrideLayer);

    QF_Background background_;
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
