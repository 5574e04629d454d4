// The label: an optional background colour, a picture (or part of one) and
// one line of text placed inside its margins.
#pragma once

#include <optional>

#include "framework/components/primitive.h"
#include "framework/core/qf_string.h"

class QF_LabelI : public QF_PrimitiveI {
public:
    QF_LabelI() = default;

    void draw() override { drawOn(nullptr); }
    void setColor(std::int32_t key, const QF_Colour* colour) override;
    void setObject(std::int32_t key, QF_Implementation* object) override;
    void setRect(std::int32_t key, const QF_SourceRect* rect) override;
    void setFont(std::int32_t key, QF_Implementation* font) override;
    void setText(std::int32_t key, const char* text) override;
    void setValue(std::int32_t key, std::int32_t value) override;
    QF_Implementation* getObject(std::int32_t key) const override;
    void getRect(std::int32_t key, QF_SourceRect* out) const override;
    QF_Implementation* getFont(std::int32_t key) const override;
    const char* getText(std::int32_t key) const override;
    void getValue(std::int32_t key, std::int32_t* out) const override;

    void releasePicture() {}
    // Paints onto `layer` (null: the effective layer).
    void drawOn(QF_LayerI* layer);

protected:
    // Width and height from the source rectangle, else from the picture.
    void takePictureSize();

    QF_Implementation* picture_ = nullptr;
    std::optional<QF_SourceRect> source_;
    std::int32_t palette_ = 0;
    std::int32_t textPalette_ = 0;
    QF_Implementation* font_ = nullptr;
    QF_String text_;
    std::int32_t halign_ = QF_ALIGN_CENTER;
    std::int32_t valign_ = QF_ALIGN_MIDDLE;
    std::int32_t marginX_ = 0;
    std::int32_t marginY_ = 0;
    bool cursor_ = false;
};

class QF_Label : public QF_Primitive {};
