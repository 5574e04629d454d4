// The four controls on a plain screen whose event callback hands each
// component's events to its control, as a dialog does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "framework/components/factory.h"
#include "framework/components/line_edit.h"
#include "framework/components/screen.h"
#include "game/dialogs/adjust_bar.h"
#include "game/dialogs/button.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/edit_box.h"
#include "game/common/pictures.h"

namespace dialog_test {
namespace {

// What the controls' functions were called with, in order.
std::vector<std::string> calls;
// The controls get these as plain functions, and this one has no argument that could lead back to
// the test, so all four record into the shared vector. The tests then check which functions ran,
// how often and in what order.
void clicked() { calls.push_back("click"); }
void changed() { calls.push_back("change"); }
// Records the position at the moment of the release, so a drag to the far end leaves "release
// 175".
void released(CAdjustBar* slider) {
    calls.push_back("release " + std::to_string(slider->getPos()));
}
void pressed(CEditBox*) { calls.push_back("press"); }

std::int32_t toControl(QF_Component* component, std::int32_t code, std::int32_t a, std::int32_t b) {
    dispatchControlEvent(component, code, a, b);
    return 0;
}

class ControlsTest : public GameContextTest {
protected:
    // Replaces the base SetUp, which gives every picture 20 by 20. The sliders and the edit box
    // need real proportions: tracks 71 and 72 are 200 wide, thumbs 69 and 70 are 24 wide, and the
    // entry's picture 116 is 120 wide.
    void SetUp() override {
        makeContext(
            {{71, {200, 10}}, {72, {200, 10}}, {69, {24, 10}}, {70, {24, 10}}, {116, {120, 24}}});
        calls.clear();
        screen = std::make_unique<QF_Screen>(context().window->getImplementation());
        // The root stands at (100, 100), so a control built at (10, 20) lies at (110, 120) on the
        // screen. The mouse positions in the tests are screen positions.
        root.reset(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, 100, QF_ATTR_Y, 100,
                                      QF_ATTR_WIDTH, 400, QF_ATTR_HEIGHT, 300, 0));
        screen->setLayerComponent(root.get(), 0);
        screen->setEventCallback(&toControl);
    }
    // Takes things down in the reverse of the order they were built: the controls before the root
    // they sit on, then the screen, and last the window and application in releaseContext.
    void TearDown() override {
        controls.clear();
        root.reset();
        screen.reset();
        releaseContext();
    }

    // Gives the context's own picture object, so comparing it with pictureOf is a comparison of
    // pointers, not of colours.
    QF_Object* picture(int n) { return context().picture(n); }

    // The fixture keeps ownership. The returned pointer stays good while further controls are
    // added, since a growing vector moves the unique_ptrs and not the controls; it ends with
    // controls.clear().
    template <class Control>
    Control* add(std::unique_ptr<Control> control) {
        Control* raw = control.get();
        controls.push_back(std::move(control));
        return raw;
    }

    // Input goes straight to the screen's implementation and skips the window procedure that the
    // base class's send and click use.
    QF_ScreenI* input() const { return implOf<QF_ScreenI>(screen.get()); }
    void move(int x, int y) { input()->onMouseMove(x, y); }
    void down(int x, int y) { input()->onLeftDown(x, y); }
    void up(int x, int y) { input()->onLeftUp(x, y); }
    // Sends characters alone, with no key down or up, and hides the base class's two-argument
    // type. The cast keeps characters above 127 from turning negative.
    void type(const char* text) {
        for (; *text; ++text) input()->onChar(static_cast<unsigned char>(*text), 0);
    }

    std::unique_ptr<QF_Screen> screen;
    std::unique_ptr<QF_Component> root;
    std::vector<std::unique_ptr<CControl>> controls;
};

// The button's label lies at (110, 120) to (130, 140) on the screen.
struct ClickCase {
    const char* name;
    std::vector<char> steps;  // d: press inside, D: press outside, u/U: release in/out, m/M: move
    bool enabled;
    // Compared with the total number of recorded calls, which works because a button here is given
    // no function but clicked.
    int clicks;
};

TEST_F(ControlsTest, AButtonClicksOnlyForAPressAndAReleaseOnIt) {
    const ClickCase cases[] = {
        {"press and release on it", {'d', 'u'}, true, 1},
        {"released elsewhere", {'d', 'M', 'U'}, true, 0},
        {"moved out and back before releasing", {'d', 'M', 'm', 'u'}, true, 1},
        {"released on it without a press there", {'D', 'm', 'u'}, true, 0},
        {"two releases after one press", {'d', 'u', 'u'}, true, 1},
        {"disabled", {'d', 'u'}, false, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Destroys the button of the row before, so that two buttons do not lie on the same spot
        // and answer the same press.
        controls.clear();
        auto* button = add(std::make_unique<CButton>(context(), 10, 20, 52, 53, root.get(),
                                                     screen.get(), &clicked, 60));
        button->setEnabled(c.enabled);
        for (char step : c.steps) {
            switch (step) {
                case 'd':
                    down(115, 125);
                    break;
                case 'D':
                    // Still on the root, which reaches to (500, 400), but off the label, so the
                    // press goes to another component than the button's.
                    down(300, 300);
                    break;
                case 'u':
                    up(115, 125);
                    break;
                case 'U':
                    up(300, 300);
                    break;
                case 'm':
                    move(115, 125);
                    break;
                case 'M':
                    move(300, 300);
                    break;
            }
        }
        EXPECT_EQ(static_cast<int>(calls.size()), c.clicks);
        EXPECT_FALSE(button->isPressed()) << "every release clears the press";
    }
}

// The constructor's pictures are 52 at rest, 53 under the pointer and 60 when disabled; disabled
// wins over hover.
TEST_F(ControlsTest, AButtonsPictureFollowsHoverAndEnabledState) {
    auto* button = add(std::make_unique<CButton>(context(), 10, 20, 52, 53, root.get(),
                                                 screen.get(), &clicked, 60));
    QF_Component* label = button->label();
    EXPECT_EQ(pictureOf(label), picture(52));
    EXPECT_EQ(label->getUserPointer(QF_ATTR_USER_A), static_cast<const QF_Object*>(screen.get()));
    EXPECT_EQ(controlOf(label), button);

    move(115, 125);
    EXPECT_EQ(pictureOf(label), picture(53));
    move(300, 300);
    EXPECT_EQ(pictureOf(label), picture(52));

    button->setEnabled(false);
    EXPECT_EQ(pictureOf(label), picture(60));
    move(115, 125);
    EXPECT_EQ(pictureOf(label), picture(60)) << "hovering keeps the disabled picture";
    EXPECT_TRUE(button->isHovered());
    // No mouse move comes between the two calls. The hover kept while the button was disabled is
    // what lets it go straight to 53.
    button->setEnabled(true);
    EXPECT_EQ(pictureOf(label), picture(53)) << "enabled under the pointer: hover at once";

    button->setEnabled(false);
    button->setImages(9, 10, -1);
    EXPECT_FALSE(button->isEnabled()) << "new pictures leave the owner's choice alone";
    EXPECT_EQ(pictureOf(label), picture(60)) << "-1 keeps the disabled picture";
    button->setEnabled(true);
    // The pointer has been on the label since the last move, so the button shows the new hover
    // picture 10 and not 9.
    EXPECT_EQ(pictureOf(label), picture(10));
    button->setImages(49, 50, 51);
    button->setEnabled(false);
    EXPECT_EQ(pictureOf(label), picture(51));
}

TEST_F(ControlsTest, ADisabledButtonWithoutDisabledPictureShowsNothing) {
    auto* button = add(
        std::make_unique<CButton>(context(), 10, 20, 52, 53, root.get(), screen.get(), nullptr));
    button->setEnabled(false);
    EXPECT_EQ(pictureOf(button->label()), nullptr);
    EXPECT_FALSE(button->isEnabled());
    down(115, 125);
    up(115, 125);  // no function: nothing to call, nothing breaks
}

TEST_F(ControlsTest, ACheckBoxTogglesOnAPressAndReleaseOnItAndAlwaysReports) {
    // The four pictures are 65 unticked, 66 unticked under the pointer, 67 ticked under the
    // pointer and 68 ticked.
    auto* box = add(std::make_unique<CCheckBox>(context(), 10, 20, 65, 66, 67, 68, root.get(),
                                                screen.get(), &changed));
    QF_Component* label = box->label();
    EXPECT_EQ(pictureOf(label), picture(65));
    move(115, 125);
    EXPECT_EQ(pictureOf(label), picture(66));

    down(115, 125);
    up(115, 125);
    EXPECT_TRUE(box->isTicked());
    EXPECT_EQ(pictureOf(label), picture(67)) << "ticked, under the pointer";
    EXPECT_EQ(calls, std::vector<std::string>{"change"});

    // The release off the box leaves the tick alone but still calls the change function, so a call
    // does not mean that the state changed.
    down(115, 125);
    move(300, 300);
    up(300, 300);
    EXPECT_TRUE(box->isTicked()) << "released elsewhere";
    EXPECT_EQ(pictureOf(label), picture(68));
    EXPECT_EQ(calls.size(), 2u);

    // The press landed outside every component, so nothing captured it.
    down(50, 50);
    up(115, 125);
    EXPECT_TRUE(box->isTicked());
    EXPECT_EQ(calls.size(), 3u);

    box->setTicked(false);
    // The last move went to (300, 300), and the release at (115, 125) was not preceded by a move
    // there, so the box shows 65 and not the hover picture 66.
    EXPECT_EQ(pictureOf(label), picture(65));
    EXPECT_EQ(calls.size(), 3u) << "setTicked calls nothing";
}

// Track 200 and thumb 24 wide at (110, 120): range 176, values 0 to 175,
// each the thumb's offset in pixels.
TEST_F(ControlsTest, ASliderFollowsADragWithinItsLimits) {
    auto* slider = add(std::make_unique<CAdjustBar>(context(), 10, 20, 69, 70, 71, 72, root.get(),
                                                    false, &changed, &released));
    int range = 0;
    slider->thumb()->getValue(QF_ATTR_RANGE, &range);
    EXPECT_EQ(range, 176);
    EXPECT_EQ(controlOf(slider->thumb()), slider);
    // Empty here, where a button's label holds its screen: the slider's constructor is not given
    // one.
    EXPECT_EQ(slider->thumb()->getUserPointer(QF_ATTR_USER_A), nullptr);
    int fill = 0;
    slider->fill()->getValue(QF_ATTR_WIDTH, &fill);
    // The fill ends under the middle of the thumb: position plus half the thumb's width. At 0 that
    // is 0 + 12, at 50 it is 62, and at 100 it is 112.
    EXPECT_EQ(fill, 12);

    move(115, 125);
    EXPECT_EQ(pictureOf(slider->thumb()), picture(70));
    down(115, 125);
    // The thumb is held 5 pixels from its left edge, and the drag counts the distance moved, 165 -
    // 115 = 50, not the pointer's place on the track.
    move(165, 125);
    EXPECT_EQ(slider->getPos(), 50);
    slider->fill()->getValue(QF_ATTR_WIDTH, &fill);
    EXPECT_EQ(fill, 62);
    // The track ends at 310, so the pointer is far past it; the position stops at range - 1, which
    // is 175.
    move(600, 125);
    EXPECT_EQ(slider->getPos(), 175) << "the far end";
    up(600, 125);
    EXPECT_EQ(calls.back(), "release 175");
    move(300, 300);
    EXPECT_EQ(pictureOf(slider->thumb()), picture(69));

    // At position 175 the thumb covers 285 to 309 on the screen, so 290 takes hold of it instead
    // of paging.
    down(290, 125);  // on the thumb, now at the far end
    move(-40, 125);
    up(-40, 125);
    EXPECT_EQ(slider->getPos(), 0) << "left of the window";
    // The thumb is back at 110 to 134 and 250 is on the bare track, so the press moves it by one
    // page of 10.
    down(250, 125);
    up(250, 125);
    EXPECT_EQ(slider->getPos(), 10) << "a press beside the thumb pages toward it";
    // One call for each new position: 50, 175, 0 and 10. The releases add no change of their own.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "change"), 4);
}

TEST_F(ControlsTest, SetPosOutsideTheRangeChangesNothing) {
    auto* slider = add(std::make_unique<CAdjustBar>(context(), 10, 20, 69, 70, 71, 72, root.get(),
                                                    false, &changed, &released));
    slider->setPos(100);
    EXPECT_EQ(slider->getPos(), 100);
    int fill = 0;
    slider->fill()->getValue(QF_ATTR_WIDTH, &fill);
    EXPECT_EQ(fill, 112);
    EXPECT_EQ(calls, std::vector<std::string>{"change"});
    // Both neighbours of the valid range 0 to 175 and one value far outside. Unlike a drag, setPos
    // does not clamp: the old position stays and the change function is not called.
    for (int outside : {-1, 176, 500}) {
        slider->setPos(outside);
        EXPECT_EQ(slider->getPos(), 100) << outside;
    }
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ControlsTest, AVerticalSliderNeverCallsItsChangeFunction) {
    auto* slider = add(std::make_unique<CAdjustBar>(context(), 10, 20, 69, 70, 71, 72, root.get(),
                                                    true, &changed, &released));
    int height = 0;
    slider->thumb()->getValue(QF_ATTR_HEIGHT, &height);
    EXPECT_EQ(height, 10);
    slider->fill()->getValue(QF_ATTR_HEIGHT, &height);
    EXPECT_EQ(height, 0);
    slider->setPos(5);
    down(115, 125);
    up(115, 125);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "change"), 0);
    // With no "change" among the calls, the single entry left must be the release.
    EXPECT_EQ(calls.size(), 1u) << "the release function still runs";
}

TEST_F(ControlsTest, AnEditBoxTakesTypedTextUpToItsMaximumLength) {
    // The 5 is the maximum length: of "Hello world" the entry keeps the first five characters and
    // drops the rest.
    auto* box = add(std::make_unique<CEditBox>(context(), 10, 20, 116, root.get(), 0, 5, &pressed));
    int width = 0;
    box->entry()->getValue(QF_ATTR_WIDTH, &width);
    EXPECT_EQ(width, 120);
    EXPECT_FALSE(box->hasFocus());
    box->setFocus(true);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(calls, std::vector<std::string>{"press"}) << "as a press on the entry";

    type("Hello world");
    char text[32];
    box->getText(text, sizeof text);
    EXPECT_STREQ(text, "Hello");
    // Character 8 is backspace. Two of them cut "Hello" to "Hel", which leaves room for exactly
    // the two characters typed next.
    input()->onChar(8, 0);
    input()->onChar(8, 0);
    type("p!");
    box->getText(text, sizeof text);
    EXPECT_STREQ(text, "Help!");
    // Three bytes hold two characters and the closing zero.
    char small[3];
    box->getText(small, sizeof small);
    EXPECT_STREQ(small, "He") << "cut to the caller's buffer";

    box->setText("");
    // A backspace on an empty text must leave it empty.
    input()->onChar(8, 0);
    box->getText(text, sizeof text);
    EXPECT_STREQ(text, "");

    // The box keeps a focus state of its own: clearing it does not take the keyboard focus from
    // the entry, as the last check shows.
    box->setFocus(false);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(input()->getKeyboardFocus(), implOf<QF_ComponentI>(box->entry()))
        << "the screen's focus stays";
}

TEST_F(ControlsTest, AnEditBoxCursorBlinksEveryHalfSecondOnlyWhileFocused) {
    auto* box = add(std::make_unique<CEditBox>(context(), 10, 20, 116, root.get(), 1, -1, nullptr));
    auto* entry = implOf<QF_LineEditI>(box->entry());
    ASSERT_NE(entry, nullptr);
    box->setFocus(true);
    std::vector<bool> shown;
    for (int frame = 0; frame < 8; ++frame) {
        // Three frames make 600 ms, the first total past 500, so the cursor turns on in the third
        // frame and off again in the sixth.
        box->blink(200.0f);
        shown.push_back(entry->isCursorVisible());
    }
    // The timer drops below 0 on the 3rd, 6th, ... frame of 200 ms.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true, false, false, false}));

    box->setFocus(false);
    // Shown by hand first, so that finding it hidden proves blink did it. The second call would
    // bring it back if blink merely toggled.
    entry->setCursorVisible(true);
    box->resetBlink();
    box->blink(501.0f);
    EXPECT_FALSE(entry->isCursorVisible()) << "hidden when not focused";
    box->blink(501.0f);
    EXPECT_FALSE(entry->isCursorVisible());
}

}  // namespace
}  // namespace dialog_test
