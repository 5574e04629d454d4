// Line edits: focus from a press, the editing rules of typed characters,
// the maximum length and the cursor.
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "framework/components/line_edit.h"

namespace {

// Checks a line edit both directly, through keyChar on its implementation, and through the screen,
// which passes presses and characters to whichever component has the focus. The fixture places one
// edit on the screen, covering 10 to 109 across and 10 to 29 down, so a press at 15,15 hits it.
// Later tests swap in a font built on a strip of equally wide glyphs, which makes text widths and
// cursor positions easy to calculate. Such a font must stay alive for as long as the edit uses it.
class LineEditTest : public ComponentTest {
protected:
    LineEditTest() {
        edit.reset(QF_CreateComponent(QF_KIND_LINEEDIT, nullptr, QF_ATTR_X, 10, QF_ATTR_Y, 10,
                                      QF_ATTR_WIDTH, 100, QF_ATTR_HEIGHT, 20, QF_ATTR_MARGIN_X, 6,
                                      0));
        // The name becomes the prefix of the edit's entries in the log.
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
        {"", 'a', 1, "a"},
        {"ab", ' ', 1, "ab "},
        {"ab", '~', 1, "ab~"},
        {"ab", 8, 1, "a"},
        {"", 8, 1, ""},
        {"ab", 13, 0, "ab"},
        {"ab", 9, 0, "ab"},
        {"ab", 127, 0, "ab"},
        {"ab", 31, 0, "ab"},
        {"ab", 0x85, 0, "ab"},
        {"ab", 200, 1, "ab\xc3\x88"},
        {"ab", 0x418, 1, "ab\xd0\x98"},
        // Backspace takes a whole character, never one byte of it.
        {"a\xd0\x98", 8, 1, "a"},
        {"\xe2\x82\xac", 8, 1, ""},
        {"a\xf0\x9f\x8d\x8e", 8, 1, "a"},
        {"ab", 0xD800, 0, "ab"},  // a surrogate is no character
    };
    for (const Case& c : cases) {
        edit->setText(QF_ATTR_TEXT, c.before);
        EXPECT_EQ(impl()->keyChar(c.code, 0), c.consumed) << c.before << " + " << c.code;
        EXPECT_EQ(text(), c.after) << c.before << " + " << c.code;
    }
}

TEST_F(LineEditTest, MaximumLengthStopsAppendingAndPassesCharactersOn) {
    // Static because the callback captures nothing; being static, it keeps its contents if the
    // test is repeated, hence the clear.
    static std::vector<std::string> chars;
    chars.clear();
    screen->setCharCallback(
        [](std::uint32_t w, std::int32_t) { chars.push_back(std::to_string(w)); });
    impl()->setMaxLength(2);
    screen->onLeftDown(15, 15);  // takes the focus
    // The cast keeps a char with its high bit set from turning into a huge code.
    for (char c : std::string("xyz")) screen->onChar(static_cast<std::uint8_t>(c), 0);
    EXPECT_EQ(text(), "xy");
    // Each character also went on to the screen's callback.
    EXPECT_EQ(chars, (std::vector<std::string>{"120", "121", "122"}));
    screen->onChar(8, 0);  // backspace is consumed
    EXPECT_EQ(text(), "x");
    // Still three: the consumed backspace never reached the callback.
    EXPECT_EQ(chars.size(), 3u);
    screen->setCharCallback(nullptr);
}

TEST_F(LineEditTest, MaximumBytesCountUtfEightAndLetTheTextPassTheWidth) {
    impl()->setMaxBytes(5);
    screen->onLeftDown(15, 15);
    for (std::uint32_t c : {0x141u, 0x418u, 0x430u}) screen->onChar(c, 0);
    EXPECT_EQ(text(), "\xc5\x81\xd0\x98") << "the third letter would make 6 bytes";
    screen->onChar('x', 0);
    EXPECT_EQ(text(), "\xc5\x81\xd0\x98x");
}

TEST_F(LineEditTest, APressTakesTheFocusAndAnotherFocusTakesItAway) {
    EXPECT_FALSE(impl()->isFocused());
    // The same point as the left press below, so only the button makes the difference.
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
    // Typing without the focus must not bring the cursor back.
    impl()->keyChar('b', 0);
    EXPECT_FALSE(impl()->isCursorVisible());
}

}  // namespace

#include "fake_bitmap.h"
#include "framework/images/bitmap_font.h"

namespace {

// A glyph strip whose top row gives every character from 32 on the same
// width: marker, `glyphWidth` other pixels, marker, and so on.
class UniformStrip : public FakeBitmap {
public:
    // One cell for each code from 32 to 127, a marker column plus the glyph: width 5 gives 96 * 6
    // = 576 columns. The base gets the parameter, as glyphWidth_ is not yet set at that point.
    explicit UniformStrip(int glyphWidth)
        : FakeBitmap(96 * (glyphWidth + 1), 8, kRed), glyphWidth_(glyphWidth) {}
    // The row number is ignored. For width 5 the markers fall on columns 0, 6, 12 and so on; `out`
    // needs room for width() values.
    void readRow(int, std::uint32_t* out) override {
        for (int x = 0; x < width(); ++x) out[x] = x % (glyphWidth_ + 1) == 0 ? 1 : 0;
    }

private:
    int glyphWidth_;
};

TEST_F(LineEditTest, WithoutMaximumTheFontMeasuredWidthLimitsTheText) {
    // The room is the width less both margins and 4 more pixels, and a character takes its glyph
    // width plus the spacing. For 96 pixels, thirteen glyphs of 7 take 91 and a fourteenth would
    // need 98.
    struct Case {
        int width, marginX, glyphWidth, spacing;
        std::size_t accepted;
    } cases[] = {
        {100, 6, 7, 0, 12},   // 100 - 12 - 4 = 84 pixels: twelve glyphs of 7
        {100, 0, 7, 0, 13},   // 96 pixels
        {100, 6, 7, -1, 14},  // 6 pixels a character
        {100, 6, 84, 0, 1},   // one glyph that fills the room exactly
        {100, 6, 85, 0, 0},
    };
    for (const Case& c : cases) {
        UniformStrip strip(c.glyphWidth);
        QF_BitmapFontI font(&strip);
        font.setSpacing(c.spacing);
        edit->setValue(QF_ATTR_WIDTH, c.width);
        edit->setValue(QF_ATTR_MARGIN_X, c.marginX);
        impl()->setFont(QF_ATTR_FONT, &font);
        edit->setText(QF_ATTR_TEXT, "");
        // Characters that no longer fit are still consumed, unlike those typed with a maximum
        // length set. Twenty tries exceed the largest expected count.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(impl()->keyChar('m', 0), 1);
        EXPECT_EQ(text().size(), c.accepted) << c.glyphWidth << "/" << c.marginX;
        // Detaches the font before it and the strip go out of scope, as the edit outlives both.
        impl()->setFont(QF_ATTR_FONT, nullptr);
    }
}

TEST_F(LineEditTest, TextAndCursorAreDrawnWithTheFontAndTheTextPalette) {
    UniformStrip strip(5);
    QF_BitmapFontI font(&strip);
    impl()->setFont(QF_ATTR_FONT, &font);
    edit->setValue(QF_ATTR_MARGIN_X, 0);
    edit->setValue(QF_ATTR_HALIGN, QF_ALIGN_LEFT);
    edit->setValue(QF_ATTR_VALIGN, QF_ALIGN_TOP);
    edit->setValue(QF_ATTR_TEXT_PALETTE, 3);
    edit->setText(QF_ATTR_TEXT, "ab");
    // Source position of the underscore, code 95: cell 63 starts at column 378, and one more skips
    // the marker, giving 379 at row 0. The commas keep the number from matching part of a longer
    // one.
    const std::string underscore = "," + std::to_string((95 - 32) * 6 + 1) + ",0,";
    auto drewCursor = [&] {
        for (const std::string& call : strip.calls) {
            if (call.find(underscore) != std::string::npos) return true;
        }
        return false;
    };
    for (bool visible : {false, true}) {
        strip.calls.clear();
        impl()->setCursorVisible(visible);
        clear();
        impl()->draw();
        EXPECT_EQ(drewCursor(), visible);
        // The last number of a recorded call is the palette, so text and cursor alike must end in
        // 3.
        for (const std::string& call : strip.calls) EXPECT_EQ(call.back(), '3') << call;
        // The two glyphs end ten pixels into the box; the font keeps its first
        // column clear.
        EXPECT_EQ(pixelAt(11, 10), kRed);
        EXPECT_EQ(pixelAt(19, 17), kRed);
        // Two glyphs of 5 end at column 19, so column 20 can be red only when the cursor is drawn.
        EXPECT_EQ(pixelAt(20, 10) == kRed, visible);
    }
}

}  // namespace
