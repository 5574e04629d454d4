// Dialogs in the dialog table over the play screen: switching between
// them, where the window's input goes, and the open dialog drawn over the
// darkened game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialog_fixture.h"
#include "framework/components/screen.h"
#include "game/app/frame_callbacks.h"
#include "game/app/input_router.h"
#include "game/app/settings_notice.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_box.h"
#include "game/dialogs/dialog_switch.h"
#include "game/common/pictures.h"
#include "game/screen/game_screen.h"

namespace dialog_test {
namespace {

using qf::platform::Message;
using qf::platform::MessageKind;

// Shared by the dialogs and the callbacks, which are plain functions and have no fixture to write
// to. It outlives each test, so SetUp clears it, and tests clear it again where earlier lines
// would get in the way.
std::vector<std::string> log;
void clicked() { log.push_back("click"); }
void followMusic(std::int32_t newSlot, std::int32_t previousSlot) {
    log.push_back("music " + std::to_string(newSlot) + " from " + std::to_string(previousSlot));
}

// At (100, 80), 200 by 150, with one button at (20, 40): (120, 120) to
// (140, 140) on the screen.
class TestDialog : public CDialogBox {
public:
    // The slot number is used only to tell the dialogs apart in the log. Picture 52 is the button
    // at rest and 53 the button under the pointer.
    TestDialog(velmora::GameContext& context, int slot)
        : CDialogBox(context, 100, 80, 200, 150), slot_(slot) {
        button = addButton(20, 40, 52, 53, &clicked);
    }
    void onOpen(QF_LayerI* layer) override {
        CDialogBox::onOpen(layer);
        openedOn = layer;
        log.push_back("open " + std::to_string(slot_));
    }
    // The time is cut to a whole number, so the log lines can be compared exactly.
    void beforeDraw(float t) override { log.push_back("before " + std::to_string(int(t))); }
    void afterDraw(float t) override { log.push_back("after " + std::to_string(int(t))); }

    CButton* button = nullptr;
    QF_LayerI* openedOn = nullptr;

private:
    int slot_;
};

class SwitchingTest : public GameContextTest {
protected:
    void SetUp() override {
        // Pictures 0 to 8 make up the dialog's frame: four corners, four edges and the filling.
        // The drawing test finds each of them by its colour.
        makeContext({{0, {12, 12}},
                     {1, {14, 10}},
                     {2, {10, 14}},
                     {3, {16, 12}},
                     {4, {8, 6}},
                     {5, {6, 8}},
                     {6, {8, 10}},
                     {7, {10, 8}},
                     {8, {4, 4}}});
        velmora::GameContext& g = context();
        g.gameScreen = new CGameScreen(g);
        g.window->setScreen(g.gameScreen);
        installDialogs();
        context().followDialogs = &followMusic;
        log.clear();
    }
    void TearDown() override {
        // Unhooked before the dialogs are removed, so nothing that happens during the teardown can
        // reach followMusic.
        context().followDialogs = nullptr;
        velmora::removeDialogs();
        delete context().gameScreen;
        releaseContext();
    }

    // The other slots stay empty on purpose: the case that opens slot 5 needs one without a
    // dialog.
    static constexpr int kSlots[] = {0, 3, 6};

    // A fresh table, none open and none open before.
    void installDialogs() {
        // Removing the dialogs also forgets which slot was open and which came before. Without
        // that, a case in the switching table would start from where the last one ended.
        velmora::removeDialogs();
        for (int slot : kSlots) {
            const auto s = static_cast<velmora::DialogSlot>(slot);
            velmora::installDialog(s, new TestDialog(context(), slot));
        }
    }

    TestDialog* dialog(velmora::DialogSlot slot) const {
        return velmora::installedDialogAs<TestDialog>(slot);
    }
    QF_WindowScreen* inputScreen() { return context().applicationImpl->getInputScreen(); }
};

// The slots are opened in the order given. The other fields are what must hold after the last of
// them, with the log covering the whole sequence.
struct SwitchCase {
    const char* name;
    std::vector<int> slots;
    int current;
    int previous;
    std::vector<std::string> log;
};

TEST_F(SwitchingTest, OpenDialogKeepsTheSlotsTheInputScreenAndTheMusic) {
    // A request that changes nothing logs nothing: the open slot again, closing with none open, an
    // empty slot or a number outside the table. A closing counts as a change, so 6, -1, 6 ends
    // with -1 as the previous slot and not 6.
    const SwitchCase cases[] = {
        {"first dialog", {0}, 0, -1, {"open 0", "music 0 from -1"}},
        {"the open one again", {0, 0}, 0, -1, {"open 0", "music 0 from -1"}},
        {"one to another", {0, 3}, 3, 0, {"open 0", "music 0 from -1", "open 3", "music 3 from 0"}},
        {"closed after two",
         {0, 3, -1},
         -1,
         3,
         {"open 0", "music 0 from -1", "open 3", "music 3 from 0", "music -1 from 3"}},
        {"closing with none open", {-1}, -1, -1, {}},
        {"an empty slot", {0, 5}, 0, -1, {"open 0", "music 0 from -1"}},
        {"outside the table", {15, -2, 99}, -1, -1, {}},
        {"reopened after closing",
         {6, -1, 6},
         6,
         -1,
         {"open 6", "music 6 from -1", "music -1 from 6", "open 6", "music 6 from -1"}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        installDialogs();
        log.clear();
        // Plain numbers, so that slots outside the table are tried too.
        for (int slot : c.slots) velmora::openDialog(static_cast<velmora::DialogSlot>(slot));
        EXPECT_EQ(velmora::openDialogSlot(), c.current);
        EXPECT_EQ(velmora::previousDialogSlot(), c.previous);
        EXPECT_EQ(log, c.log);
        // With nothing open there is no slot to look up, so the expected dialog is null.
        CDialogBox* open =
            c.current == -1 ? nullptr
                            : velmora::installedDialog(static_cast<velmora::DialogSlot>(c.current));
        EXPECT_EQ(velmora::openedDialog(), open);
        EXPECT_EQ(inputScreen(), implOf<QF_ScreenI>(open));
    }
}

TEST_F(SwitchingTest, TheOpenDialogGetsTheWindowsInputAndThePlayScreensLayer) {
    velmora::openDialog(velmora::kMainMenuSlot);
    EXPECT_EQ(dialog(velmora::kMainMenuSlot)->openedOn,
              implOf<QF_ScreenI>(context().gameScreen)->getLastLayer());
    click(130, 130);
    EXPECT_EQ(log.back(), "click");

    log.clear();
    click(20, 20);  // outside the dialog: no component, nothing happens
    // Neither pair may count as a click: the right button does nothing, and a left press needs its
    // release over the same button. The button must not stay pressed after the release outside it
    // either.
    send(MessageKind::RButtonDown, 130, 130);
    send(MessageKind::RButtonUp, 130, 130);
    send(MessageKind::LButtonDown, 130, 130);
    send(MessageKind::LButtonUp, 400, 400);  // the capture brings it back, outside the button
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(dialog(velmora::kMainMenuSlot)->button->isPressed());

    // Both dialogs lie at the same place, so the same point now falls on the button of the newly
    // opened one. Opening it has logged lines of its own, so a "click" at the end of the log is a
    // new one.
    velmora::openDialog(velmora::kRecordsSlot);
    click(130, 130);
    EXPECT_EQ(log.back(), "click");
    EXPECT_FALSE(dialog(velmora::kMainMenuSlot)->button->isPressed());

    velmora::openDialog(velmora::kNoDialog);
    // Cleared after the closing, which logs a music line itself.
    log.clear();
    click(130, 130);
    EXPECT_TRUE(log.empty()) << "closed: the play screen has the input again";
}

TEST_F(SwitchingTest, ReopeningADialogPutsItsControlsBackWithoutHover) {
    velmora::openDialog(velmora::kMainMenuSlot);
    send(MessageKind::MouseMove, 130, 130);
    QF_Component* label = dialog(velmora::kMainMenuSlot)->button->label();
    EXPECT_EQ(pictureOf(label), context().picture(53));
    velmora::openDialog(velmora::kRecordsSlot);
    // Leaving a dialog doesn't reset its controls; the label keeps its hover picture while another
    // dialog is open. The reset comes with the next opening, checked below.
    EXPECT_EQ(pictureOf(label), context().picture(53)) << "the pointer never left it";
    velmora::openDialog(velmora::kMainMenuSlot);
    EXPECT_EQ(pictureOf(label), context().picture(52));
    EXPECT_FALSE(dialog(velmora::kMainMenuSlot)->button->isHovered());
}

TEST_F(SwitchingTest, TheOpenDialogIsDrawnOverTheDarkenedGame) {
    velmora::GameContext& g = context();
    velmora::CInputRouter router(g);
    velmora::CSettingsNotice settingsNotice(velmora::settingsStore());
    CUpdateGameFrame loop(g, router, settingsNotice);
    CDrawOpenDialog drawDialog(g);
    g.application->setUpdateCallback(&loop);
    g.application->setPostRenderCallback(&drawDialog);
    g.window->show();
    platform.setCounterStepPerFrame(16000);
    velmora::openDialog(velmora::kExitSlot);
    // The opening has logged its own lines by now. They are dropped so that the count at the end
    // covers the drawn frames alone.
    log.clear();
    Message close;
    close.kind = MessageKind::Close;
    close.window = g.window->getHwnd();
    platform.postAtFrame(3, close);
    g.application->run();
    ASSERT_FALSE(platform.frames().empty());
    const auto& frame = platform.frames().back();

    // The play screen's left panel (picture 8) outside the dialog, dimmed.
    const std::uint32_t outside = frame.rgb(50, 50);
    const QF_Colour panel = pictureColour(8);
    // A pixel is packed as red, green and blue from the high byte down. Each part is compared by
    // itself, since a smaller packed number could still hide a brighter green or blue.
    EXPECT_LT(outside >> 16, panel.red);
    EXPECT_LT((outside >> 8) & 0xFF, panel.green);
    EXPECT_LT(outside & 0xFF, panel.blue);
    EXPECT_NE(outside, 0u) << "dimmed, not blacked out";

    // The corners, the edges and the filling of the frame, and the button
    // over them.
    const struct {
        // The dialog covers x from 100 to 299 (100 + 200 - 1) and y from 80 to 229 (80 + 150 - 1),
        // so the corner points are its outermost pixels. The last two points lie on either side of
        // the button's corner: 139 is still button, 141 is filling again.
        int x, y, picture;
    } points[] = {
        {100, 80, 0},  {299, 80, 1},  {299, 229, 2}, {100, 229, 3},  {200, 80, 4},   {299, 155, 5},
        {200, 229, 6}, {100, 155, 7}, {200, 155, 8}, {130, 130, 52}, {139, 139, 52}, {141, 141, 8},
    };
    for (const auto& p : points) {
        EXPECT_EQ(frame.rgb(p.x, p.y), rgbOf(pictureColour(p.picture)))
            << "at " << p.x << "," << p.y << " picture " << p.picture;
    }
    // One pixel left of the dialog the colour is the same as far away from it: the frame doesn't
    // spill over and the dimming is even.
    EXPECT_EQ(frame.rgb(99, 155), outside);
    // This screen has no board pictures: right of the dialog stays black.
    EXPECT_EQ(frame.rgb(300, 155), 0u);

    // Each frame: before and after drawing, with the time the game got.
    ASSERT_EQ(log.size(), 6u);
    // Three frames with two lines each make six, so entries 4 and 5 belong to the last frame.
    EXPECT_EQ(log[4], "before 16");
    EXPECT_EQ(log[5], "after 16");
    // Both callbacks are local objects of this test, so the application must let go of them before
    // they are destroyed at its end.
    g.application->setUpdateCallback(nullptr);
    g.application->setPostRenderCallback(nullptr);
}

}  // namespace
}  // namespace dialog_test
