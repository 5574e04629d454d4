// The help: its animations over the texts, the do-not-show choice it
// stores, and what its close leads to.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_store.h"
#include "game/board/game_board.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/help_dialog.h"
#include "game/dialogs/new_game_flow.h"
#include "game/persistence/options.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

// Window positions inside the OK button and the check box (dialog at 60, 30).
constexpr int kOkX = 407, kOkY = 405;
constexpr int kBoxX = 93, kBoxY = 411;

class HelpDialogTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        context().dialogs->installDialog(velmora::kHelpSlot,
                                         new CHelpDialog(context(), 60, 30, 520, 420));
        fillEmptySlots();
    }
    CHelpDialog& help() {
        return *context().dialogs->installedDialogAs<CHelpDialog>(velmora::kHelpSlot);
    }
    void storeShowHelp(int showHelp) {
        velmora::OptionsRecord options;
        options.showHelp = static_cast<std::uint8_t>(showHelp);
        ASSERT_TRUE(context().options->store(options));
    }
    void startAGame() {
        freshGameScreen();
        board().startNewGame(velmora::GameMode::Untimed);
    }
    int storedShowHelp() {
        velmora::OptionsRecord options;
        options.showHelp = 9;
        EXPECT_TRUE(velmora::readOptions(options, testStore()));
        return options.showHelp;
    }
};

TEST_F(HelpDialogTest, TheAnimationsSwingBackAndForthOverTheTexts) {
    context().dialogs->openDialog(velmora::kHelpSlot);
    // 50 ms a frame: the third frame pushes the timer above 120.
    std::vector<int> frames;
    for (int i = 0; i < 24; ++i) {
        help().afterDraw(50.0f);
        if (i % 3 == 2) frames.push_back(help().animationFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
    // Drawn at screen positions, whole, after the dialog's own tree.
    const int f = help().animationFrame();
    EXPECT_EQ(drawnPixel(190, 170), rgbOf(pictureColour(140 + f)));
    EXPECT_EQ(drawnPixel(446, 125), rgbOf(pictureColour(144 + f)));

    context().dialogs->openDialog(velmora::kNoDialog);
    context().dialogs->openDialog(velmora::kHelpSlot);
    EXPECT_EQ(help().animationFrame(), 0) << "each opening starts again";
}

TEST_F(HelpDialogTest, TheBoxShowsAndStoresWhetherTheHelpIsWanted) {
    struct Case {
        int stored;  // -1: no options stored
        bool tickedOnOpen;
        bool tick;  // the player clicks the box
        int storedAfter;
    };
    // The first case runs on the empty store.
    const Case cases[] = {
        {-1, false, false, 1}, {1, false, true, 0}, {0, true, true, 1}, {0, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << c.tick);
        if (c.stored >= 0) storeShowHelp(c.stored);
        startAGame();
        context().dialogs->openDialog(velmora::kHelpSlot);
        EXPECT_EQ(help().doNotShowBox()->isTicked(), c.tickedOnOpen);
        if (c.tick) click(kBoxX, kBoxY);
        click(kOkX, kOkY);
        EXPECT_EQ(current(), velmora::kNoDialog);
        EXPECT_EQ(storedShowHelp(), c.storedAfter);
    }
}

TEST_F(HelpDialogTest, EnterPressesOkWhereverTheRingStandsSpaceTicksTheBox) {
    constexpr std::uint32_t kTab = 9, kEnter = 13, kSpace = 32;
    struct Case {
        std::vector<std::uint32_t> keys;
        bool open;  // still open after the keys
        int storedAfter;
    };
    const Case cases[] = {
        {{kEnter}, false, 1},                // opens on OK
        {{kTab, kEnter}, false, 1},          // the ring on the box: Enter is OK's still
        {{kTab, kSpace}, true, 1},           // Space ticks
        {{kTab, kSpace, kEnter}, false, 0},  // ticked, then OK
        {{kTab, kTab, kSpace}, false, 1},    // back on OK: Space presses it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        storeShowHelp(1);
        startAGame();
        context().dialogs->openDialog(velmora::kHelpSlot);
        for (std::uint32_t key : c.keys) type(key, 0);
        EXPECT_EQ(current() == velmora::kHelpSlot, c.open);
        EXPECT_EQ(storedShowHelp(), c.storedAfter);
        context().dialogs->openDialog(velmora::kNoDialog);
    }
}

TEST_F(HelpDialogTest, ClosingOverARunningGameOnlyGoesBackToIt) {
    startAGame();
    context().newGame->chosenMode = velmora::GameMode::Timed;
    context().dialogs->openDialog(velmora::kHelpSlot);
    click(kOkX, kOkY);
    EXPECT_EQ(board().mode(), velmora::GameMode::Untimed) << "no new game";
    EXPECT_TRUE(board().isGameRunning());
}

TEST_F(HelpDialogTest, ClosingWithNoGameGoesOnToTheModeChoice) {
    context().newGame->chosenMode = velmora::GameMode::Timed;
    context().newGame->firstGame = false;
    context().dialogs->openDialog(velmora::kHelpSlot);
    click(kOkX, kOkY);
    EXPECT_EQ(current(), velmora::kModeSlot);
    EXPECT_EQ(context().newGame->chosenMode, velmora::GameMode::Timed) << "offered first";
    EXPECT_FALSE(board().isGameRunning());
}

}  // namespace
}  // namespace dialog_test
