// The exit and credits dialogs in their slots of the dialog table, among
// plain dialogs standing in for the main menu and the options.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "framework/components/screen.h"
#include "game/dialogs/credits_dialog.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/exit_dialog.h"
#include "game/screen/game_screen.h"
#include "support/surface_pixels.h"

namespace dialog_test {
namespace {

using qf::platform::Message;
using qf::platform::MessageKind;

// Only the exit and credits dialogs are real here. The menu and the options are bare boxes, enough
// to be opened and returned to, so these tests can't click anything inside them.
class SmallDialogsTest : public GameContextTest {
protected:
    void SetUp() override {
        GameContextTest::SetUp();
        velmora::GameContext& g = context();
        g.gameScreen = new CGameScreen(g);
        g.window->setScreen(g.gameScreen);
        velmora::installDialog(velmora::kMainMenuSlot,
                               new CDialogBox(context(), 170, 110, 300, 260));
        velmora::installDialog(velmora::kOptionsSlot, new CDialogBox(context(), 120, 45, 400, 390));
        velmora::installDialog(velmora::kExitSlot, new CExitDialog(context(), 130, 165, 380, 150));
        velmora::installDialog(velmora::kCreditsSlot,
                               new CCreditsDialog(context(), 150, 65, 340, 350));
    }
    void TearDown() override {
        velmora::GameContext& g = context();
        // The dialogs and the screen go while the context still exists. The base class comes last,
        // because g refers to the context it looks after.
        velmora::removeDialogs();
        delete g.gameScreen;
        GameContextTest::TearDown();
    }

    int current() const { return velmora::openDialogSlot(); }
    int previous() const { return velmora::previousDialogSlot(); }
};

TEST_F(SmallDialogsTest, ExitSaysNoByGoingBackWhereThePlayerCameFrom) {
    const velmora::DialogSlot from[] = {velmora::kMainMenuSlot, velmora::kNoDialog};
    for (velmora::DialogSlot slot : from) {
        SCOPED_TRACE(slot);
        velmora::openDialog(slot);
        velmora::openDialog(velmora::kExitSlot);
        // In the dialog's own coordinates this is (340 - 130, 275 - 165) = (210, 110), on the No
        // button.
        click(340, 275);
        EXPECT_EQ(current(), slot);
        // Slot 6 is the exit dialog itself: once it has closed, it is the one that was open
        // before.
        EXPECT_EQ(previous(), 6);
    }
}

TEST_F(SmallDialogsTest, ExitSaysYesByQuitting) {
    velmora::GameContext& g = context();
    velmora::openDialog(velmora::kMainMenuSlot);
    velmora::openDialog(velmora::kExitSlot);
    click(200, 275);
    // A safety net: without the quit request the loop would run on.
    Message close;
    close.kind = MessageKind::Close;
    close.window = g.window->getHwnd();
    // The loop ends either way, so its ending proves nothing. The frame count below tells the two
    // apart: fewer than 20 frames means that Yes ended it before this message was due.
    platform.postAtFrame(20, close);
    g.application->run();
    EXPECT_LT(platform.presentCount(), 20);
}

TEST_F(SmallDialogsTest, CreditsLeadBackToTheOptionsAndShowTheirText) {
    velmora::openDialog(velmora::kOptionsSlot);
    velmora::openDialog(velmora::kCreditsSlot);
    // No application loop runs in this test, so the dialog is drawn once by hand on the play
    // screen's last layer and the pixels are read from the window's mixing surface.
    QF_LayerI* layer = implOf<QF_ScreenI>(context().gameScreen)->getLastLayer();
    velmora::drawOpenDialog(layer, 0.0f, true);
    const auto pixel = [&](int x, int y) {
        return rgbOf(velmora::test::colourAt(window()->getMixingSurface(), x, y));
    };
    // The dialog is at (150, 65), so this is (25, 25) within it, 5 pixels inside the text. The
    // button's point below is (100, 305), just inside its corner.
    EXPECT_EQ(pixel(175, 90), rgbOf(pictureColour(85))) << "the text at (20, 20)";
    EXPECT_EQ(pixel(250, 370), rgbOf(pictureColour(30))) << "the button at (94, 300)";

    click(250, 370);
    // Slot 1 is the options, opened first so that the credits have somewhere to go back to. Slot 7
    // is the credits.
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(previous(), 7);
}

}  // namespace
}  // namespace dialog_test
