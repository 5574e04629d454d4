// A label that takes typed characters while it has the keyboard focus.
#pragma once

#include "framework/components/label.h"

class QF_LineEditI : public QF_LabelI {
public:
    void draw() override;
    void mouseDown(int x, int y) override;
    void rightDown(int, int) override {}
    // Backspace and printable characters edit; anything else is passed on.
    int keyChar(std::uint32_t code, std::int32_t flags) override;
    void loseFocus() override;
    void setObject(std::int32_t key, QF_Implementation* object) override;
    void setValue(std::int32_t key, std::int32_t value) override;
    QF_Implementation* getObject(std::int32_t key) const override;
    void getValue(std::int32_t key, std::int32_t* out) const override;

    // At most `n` characters; -1 lets the width (measured with the font)
    // limit the text instead.
    void setMaxLength(std::int32_t n) { maxLength_ = n; }
    // At most `n` bytes of UTF-8, whatever the width: the text scrolls to
    // keep its end and the cursor in view. -1 (the default) leaves the
    // limit to setMaxLength.
    void setMaxBytes(std::int32_t n) { maxBytes_ = n; }
    // The owner blinks the cursor by toggling this while focused.
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool isFocused() const { return focused_; }
    bool isCursorVisible() const { return cursorVisible_; }

private:
    bool focused_ = false;
    QF_Implementation* editObject_ = nullptr;
    std::int32_t editInterval_ = 600;
    bool cursorVisible_ = false;
    std::int32_t maxLength_ = -1;
    std::int32_t maxBytes_ = -1;
};

class QF_LineEdit : public QF_Primitive {};
