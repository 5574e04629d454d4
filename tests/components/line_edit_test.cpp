// Line edits: focus from a press, the editing rules of typed characters,
// the maximum length and the cursor.
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "framework/components/line_edit.h"

namespace {

class LineEditTest : public ComponentTest {
protected:
    LineEditTest() {
        edit.reset(QF_CreateComponent(QF_KIND_LINEEDIT, nullptr, QF_ATTR_X, 10, QF_ATTR_Y, 10,
                                      QF_ATTR_WIDTH, 100, QF_ATTR_HEIGHT, 20, QF_ATTR_MARGIN_X, 6,
                                      0));
        edit->setName("edit");
        show(edit.get());
    }
    QF_LineEditI* impl() const { return implOf<QF_LineEditI>(edit.get()); }
    std::string text() const { return edit->getText(QF_ATTR_TEXT); }

    Owned edit;
};

TEST_F(LineEditTest, TypedCharactersEditTheText) {
    struct Case {
        const char* before;
        std::uint32_t code;
        int consumed;
        const char* after;
    } cases[] = {
        {"", 'a', 1, "a"},      {"ab", ' ', 1, "ab "},  {"ab", '~', 1, "ab~"},
        {"ab", 8, 1, "a"},      {"", 8, 1, ""},         {"ab", 13, 0, "ab"},
        {"ab", 9, 0, "ab"},     {"ab", 127, 0, "ab"},   {"ab", 200, 0, "ab"},
        {"ab", 31, 0, "ab"},
    };
    for (const Case& c : cases) {
        edit->setText(QF_ATTR_TEXT, c.before);
        EXPECT_EQ(impl()->keyChar(c.code, 0), c.consumed) << c.before << " + " << c.code;
        EXPECT_EQ(text(), c.after) << c.before << " + " << c.code;
    }
}

TEST_F(LineEditTest, MaximumLengthStopsAppendingAndPassesCharactersOn) {
    static std::vector<std::string> chars;
    chars.clear();
    screen->setCharCallback([](std::uint32_t w, std::int32_t) { chars.push_back(std::to_string(w)); });
    impl()->setMaxLength(2);
    screen->onLeftDown(15, 15);  // takes the focus
    for (char c : std::string("xyz")) screen->onChar(static_cast<std::uint8_t>(c), 0);
    EXPECT_EQ(text(), "xy");
    // Each character also went on to the screen's callback.
    EXPECT_EQ(chars, (std::vector<std::string>{"120", "121", "122"}));
    screen->onChar(8, 0);  // backspace is consumed
    EXPECT_EQ(text(), "x");
    EXPECT_EQ(chars.size(), 3u);
    screen->setCharCallback(nullptr);
}

TEST_F(LineEditTest, APressTakesTheFocusAndAnotherFocusTakesItAway) {
    EXPECT_FALSE(impl()->isFocused());
    screen->onRightDown(15, 15);  // a right press does nothing at all
    EXPECT_FALSE(impl()->isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{}));
    screen->onLeftDown(15, 15);
    EXPECT_TRUE(impl()->isFocused());
    EXPECT_EQ(screen->getKeyboardFocus(), impl());
    EXPECT_EQ(log, (std::vector<std::string>{"edit:1(0,0)"}));
    impl()->keyChar('a', 0);
    EXPECT_TRUE(impl()->isCursorVisible());  // typing shows the cursor while focused
    screen->setKeyboardFocus(nullptr);
    EXPECT_FALSE(impl()->isFocused());
    EXPECT_FALSE(impl()->isCursorVisible());
    impl()->keyChar('b', 0);
    EXPECT_FALSE(impl()->isCursorVisible());
}

}  // namespace
