// A one-line text entry in a frame picture, with a blinking cursor while
// its entry has the focus.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "game/dialogs/control.h"

class QF_Component;
class QF_LineEditI;
class QF_StaticBitmap;

namespace velmora {
struct GameContext;
}

class CEditBox : public CControl {
public:
    using PressFunction = std::function<void(CEditBox* editBox)>;

    static constexpr float kBlinkPeriod = 500.0f;

    // `frame` is a bitmap-table number; a nonzero `fontChoice` takes the
    // small font, else the board font. `maxLength` -1 lets
    // the entry's width limit the text.
    CEditBox(const velmora::GameContext& context, int x, int y, int frame, QF_Component* parent,
             int fontChoice, int maxLength, PressFunction press);
    ~CEditBox() override;

    void mouseDown(std::int32_t a, std::int32_t b) override;
    QF_Component* focusComponent() const override { return entry_.get(); }
    void press() override { setFocus(true); }

    // true: as a left press on the entry, which takes the keyboard focus;
    // false: the entry only stops counting as focused.
    void setFocus(bool focused);
    bool hasFocus() const;
    void setText(const char* text);
    // At most `n` bytes of UTF-8, whatever the entry's width: the text
    // scrolls to keep the cursor in view.
    void setMaxBytes(int n);
    // Copies the text, cut to fit and always zero-terminated, into
    // `buffer` of `size` bytes.
    void getText(char* buffer, std::size_t size) const;
    // Called once per frame: toggles the cursor every 500 milliseconds
    // while focused, hides it otherwise.
    void blink(float elapsedMs);
    void resetBlink() { blinkTimer_ = kBlinkPeriod; }

    QF_Component* entry() const { return entry_.get(); }

private:
    QF_LineEditI* entryImpl() const;

    std::unique_ptr<QF_Component> entry_;
    QF_StaticBitmap* frame_ = nullptr;
    float blinkTimer_ = kBlinkPeriod;
    PressFunction press_ = nullptr;
};
