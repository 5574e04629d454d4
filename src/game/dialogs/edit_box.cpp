/*
 * Wraps a framework line-edit component as a dialog control. The constructor builds the entry to
 * the size of its frame picture, and the text, focus and cursor methods work on that entry, doing
 * nothing when there is none. Focus and cursor visibility live in the entry itself; only the blink
 * timer is kept here, counted down by blink().
 */
#include "game/dialogs/edit_box.h"

#include <algorithm>
#include <cstring>

#include "framework/components/factory.h"
#include "framework/components/line_edit.h"
#include "framework/images/bitmap.h"
#include "framework/images/bitmap_font.h"
#include "game/common/game_context.h"

CEditBox::CEditBox(const velmora::GameContext& context, int x, int y, int frame,
                   QF_Component* parent, int fontChoice, int maxLength, PressFunction press)
    : frame_(context.picture(frame)), press_(press) {
    QF_BitmapFont* font = fontChoice != 0 ? context.smallFont : context.boardFont;
    // The attributes are name and value pairs ended by the final 0. A missing frame picture gives
    // the entry a size of 0 by 0.
    entry_.reset(QF_CreateComponent(QF_KIND_LINEEDIT, parent, QF_ATTR_REL_X, x, QF_ATTR_REL_Y, y,
                                    QF_ATTR_PICTURE, frame_, QF_ATTR_EDIT_INTERVAL, 500,
                                    QF_ATTR_HALIGN, QF_ALIGN_CENTER, QF_ATTR_MARGIN_X, 6,
                                    QF_ATTR_FONT, font, QF_ATTR_WIDTH, frame_ ? frame_->width() : 0,
                                    QF_ATTR_HEIGHT, frame_ ? frame_->height() : 0, 0));
    claim(entry_.get());
    if (QF_LineEditI* entry = entryImpl()) entry->setMaxLength(maxLength);
}

CEditBox::~CEditBox() = default;

QF_LineEditI* CEditBox::entryImpl() const { return implOf<QF_LineEditI>(entry_.get()); }

void CEditBox::mouseDown(std::int32_t, std::int32_t) {
    if (press_) press_(this);
}

void CEditBox::setFocus(bool focused) {
    QF_LineEditI* entry = entryImpl();
    if (!entry) return;
    if (focused)
        entry->mouseDown(0, 0);
    else
        entry->loseFocus();
}

bool CEditBox::hasFocus() const {
    const QF_LineEditI* entry = entryImpl();
    return entry && entry->isFocused();
}

void CEditBox::setText(const char* text) {
    if (entry_) entry_->setText(QF_ATTR_TEXT, text);
}

void CEditBox::setMaxBytes(int n) {
    if (QF_LineEditI* entry = entryImpl()) entry->setMaxBytes(n);
}

void CEditBox::getText(char* buffer, std::size_t size) const {
    if (!buffer || size == 0) return;
    const char* text = entry_ ? entry_->getText(QF_ATTR_TEXT) : "";
    // One byte is kept for the terminator: with a 256-byte buffer, a 300-byte text is cut to 255
    // bytes and the zero goes to index 255.
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

void CEditBox::blink(float elapsedMs) {
    blinkTimer_ -= elapsedMs;
    if (blinkTimer_ >= 0.0f) return;
    if (QF_LineEditI* entry = entryImpl()) {
        entry->setCursorVisible(entry->isFocused() && !entry->isCursorVisible());
    }
    // The overshoot is dropped: at 16 ms a frame the timer reaches -12 on the 32nd frame, then
    // starts again from 500.
    blinkTimer_ = kBlinkPeriod;
}
