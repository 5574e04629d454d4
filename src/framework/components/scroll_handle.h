// A slider thumb moving along a track: dragged with the pointer, or paged
// by a press beside it. Its value runs from 0 to range - 1.
#pragma once

#include <optional>

#include "framework/components/primitive.h"

class QF_ScrollHandleI : public QF_PrimitiveI {
public:
    void draw() override;
    // On the thumb: starts a drag; beside it: one page step.
    void mouseDown(int x, int y) override;
    void mouseUp(int x, int y) override;
    void mouseMove(int x, int y) override;

    void setObject(std::int32_t key, QF_Implementation* object) override;
    void setRect(std::int32_t key, const QF_SourceRect* rect) override;
    void setValue(std::int32_t key, std::int32_t value) override;
    QF_Implementation* getObject(std::int32_t key) const override;
    void getRect(std::int32_t key, QF_SourceRect* out) const override;
    void getValue(std::int32_t key, std::int32_t* out) const override;

    void releasePicture() { picture_ = nullptr; }
    int getOffset() const { return offset_; }
    int getTravel() const { return travel_; }
    bool isDragging() const { return dragging_; }

private:
    bool vertical() const { return orientation_ != QF_HORIZONTAL; }
    // The thumb's extent along and across the track.
    int thumbLength() const;
    int thumbCross() const;
    // Travel and cross size follow the thumb and the track.
    void updateGeometry();
    void updateTravel();
    // Takes a pointer-made offset (clamped to the track) and the value it means.
    void moveThumbTo(int offset);
    void pageStep();

    std::int32_t orientation_ = QF_VERTICAL;
    std::int32_t value_ = 0;
    std::int32_t range_ = 100;
    std::int32_t offset_ = 0;
    std::int32_t travel_ = 0;
    bool paging_ = false;
    int pageDirection_ = 1;
    std::int32_t minPageStep_ = 10;
    int pressX_ = 0;
    int pressY_ = 0;
    bool dragging_ = false;
    int grab_ = 0;
    QF_Implementation* picture_ = nullptr;
    std::optional<QF_SourceRect> source_;
    std::int32_t palette_ = 0;
};

class QF_ScrollHandle : public QF_Primitive {};
