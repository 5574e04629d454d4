/*
 * Adds typing to the label: a click takes the keyboard focus, and characters then edit the
 * inherited text, which is UTF-8 and so is measured in bytes or in whole characters depending on
 * the limit in force. A byte limit takes precedence over a character limit, and with neither set
 * the width decides.
 */
#include "framework/components/line_edit.h"

#include <algorithm>
#include <string>

#include "framework/components/picture.h"
#include "framework/components/screen.h"
#include "framework/platform/utf8.h"

namespace {

// getLength() counts the terminator, hence the minus one; the max() keeps a length of 0 from
// wrapping to a huge unsigned value.
std::size_t byteLength(const QF_String& text) {
    return static_cast<std::size_t>(std::max(text.getLength() - 1, 0));
}

int characterCount(const QF_String& text) {
    const std::size_t length = byteLength(text);
    int count = 0;
    for (std::size_t at = 0; at < length; ++count) {
        std::uint32_t code = 0;
        at += qf::utf8::next(text.getText(), length, at, code);
    }
    return count;
}

// Removes the last character, all of its bytes.
void removeLastCharacter(QF_String& text) {
    const std::size_t length = byteLength(text);
    if (length == 0) return;
    const std::size_t start = qf::utf8::previous(text.getText(), length);
    // The start is found before anything is removed, since removeLast() takes one byte at a time.
    // A two-byte character needs two calls.
    for (std::size_t i = start; i < length; ++i) text.removeLast();
}

}  // namespace

void QF_LineEditI::draw() {
    if (isZeroSize()) return;
    cursor_ = cursorVisible_;
    drawOn(nullptr);
}

void QF_LineEditI::mouseDown(int x, int y) {
    if (!focused_ && screen_) {
        screen_->setKeyboardFocus(this);
        focused_ = true;
    }
    QF_LabelI::mouseDown(x, y);
}

int QF_LineEditI::keyChar(std::uint32_t code, std::int32_t) {
    cursorVisible_ = focused_;
    // Code 8 is backspace. It is consumed even when the text is already empty.
    if (code == 8) {
        removeLastCharacter(text_);
        return 1;
    }
    // Characters are kept in UTF-8; one the fonts lack shows as '?'.
    if (!qf::utf8::isPrintable(code)) return 0;
    std::string bytes;
    qf::utf8::append(bytes, code);
    if (maxBytes_ >= 0) {
        // With a limit of 10 and 9 bytes stored, a two-byte character is dropped whole, never cut
        // in half, yet still counts as consumed.
        if (byteLength(text_) + bytes.size() <= static_cast<std::size_t>(maxBytes_))
            text_.append(bytes.c_str());
        return 1;
    }
    if (maxLength_ >= 0) {
        if (characterCount(text_) < maxLength_) text_.append(bytes.c_str());
        // Not consumed: the screen's character callback also sees it.
        return 0;
    }
    // The character is added first so that the complete text can be measured, then taken back if
    // too wide. A width of 100 with margins of 5 leaves 86 for the text. Without a font there is
    // no limit.
    text_.append(bytes.c_str());
    if (font_) {
        const int room = width_ - 2 * marginX_ - 4;
        if (room < qf::components::measureText(font_, text_, text_.getLength() - 1)) {
            removeLastCharacter(text_);
        }
    }
    return 1;
}

void QF_LineEditI::loseFocus() {
    focused_ = false;
    cursorVisible_ = false;
}

void QF_LineEditI::setObject(std::int32_t key, QF_Implementation* object) {
    if (key == QF_ATTR_EDIT_OBJECT)
        editObject_ = object;
    else
        QF_LabelI::setObject(key, object);
}

void QF_LineEditI::setValue(std::int32_t key, std::int32_t value) {
    if (key == QF_ATTR_EDIT_INTERVAL)
        editInterval_ = value;
    else
        QF_LabelI::setValue(key, value);
}

QF_Implementation* QF_LineEditI::getObject(std::int32_t key) const {
    return key == QF_ATTR_EDIT_OBJECT ? editObject_ : QF_LabelI::getObject(key);
}

void QF_LineEditI::getValue(std::int32_t key, std::int32_t* out) const {
    if (key == QF_ATTR_EDIT_INTERVAL)
        *out = editInterval_;
    else
        QF_LabelI::getValue(key, out);
}
