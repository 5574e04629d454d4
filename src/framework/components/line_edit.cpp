/*
 * Adds typing to a label. A left press takes the screen's keyboard focus, keyChar then edits the
 * inherited text_, and loseFocus ends the session and hides the cursor. The cursor state reaches
 * the label's painting only through draw.
 */
#include "framework/components/line_edit.h"

#include "framework/components/picture.h"
#include "framework/core/screen.h"

void QF_LineEditI::draw() {
    if (isZeroSize()) return;
    cursor_ = cursorVisible_;
    drawOn(nullptr);
}

void QF_LineEditI::mouseDown(int x, int y) {
    // Without a screen a press gives no focus, but the label still handles it as a normal press.
    if (!focused_ && screen_) {
        screen_->setKeyboardFocus(this);
        focused_ = true;
    }
    QF_LabelI::mouseDown(x, y);
}

int QF_LineEditI::keyChar(std::uint32_t code, std::int32_t) {
    // Typing shows the cursor at once, whatever phase of its blinking the owner had set.
    cursorVisible_ = focused_;
    // getLength() counts one more than the characters: "abc" gives 4, so 3 here.
    const int characters = text_.getLength() - 1;
    if (code == 8) {
        text_.removeLast();
        return 1;
    }
    // The bitmap fonts hold Latin-1's printable characters; anything beyond
    // shows as '?' rather than vanish.
    if (code < 32 || code == 127 || (code >= 128 && code < 160)) return 0;
    const char c = code > 255 ? '?' : static_cast<char>(code);
    if (maxLength_ >= 0) {
        if (characters < maxLength_) text_.append(c);
        // Not consumed: the screen's character callback also sees it.
        return 0;
    }
    text_.append(c);
    if (font_) {
        const int room = width_ - 2 * marginX_ - 4;
        // The character is added first, then measured and taken back if too wide. Width 100 with
        // margin 5 leaves 100 - 10 - 4 = 86, so a text 86 wide stays and one of 87 loses its last
        // character.
        if (room < qf::components::measureText(font_, text_, text_.getLength() - 1)) {
            text_.removeLast();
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
