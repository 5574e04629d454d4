// The main menu's buttons and the new-game flow that runs from it.
#include <gtest/gtest.h>

#include "support/test_store.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/common/picture_numbers.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

// Window positions inside the menu's buttons (menu at 170, 110).
constexpr int kButtonX = 250;
// The menu's five buttons are 40 apart: 148, 188, 228, 268 and 308.
constexpr int kFirstY = 148;
constexpr int kNewGameY = 188;

class MainMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        context().dialogs->installDialog(velmora::kMainMenuSlot,
                                         new CMainMenuDialog(context(), 170, 110, 300, 260));
        fillEmptySlots();
    }
    // Needs the dialog that SetUp installed, as the result is dereferenced unchecked.
    CMainMenuDialog& menu() {
        return *context().dialogs->installedDialogAs<CMainMenuDialog>(velmora::kMainMenuSlot);
    }

    // Writes to the store alone and leaves the board as it is; the board learns of the game when
    // it looks there. Mode 2 comes back as HiddenPieces.
    void storeSavedGame(int mode) {
        SavedGame game;
        game.mode = mode;
        game.score = 120;
        ASSERT_TRUE(writeSavedGame(game, testStore()));
    }
    void storeOptions(bool showHelp) {
        velmora::OptionsRecord options;
        options.showHelp = showHelp ? 1 : 0;
        ASSERT_TRUE(context().options->store(options));
    }
};

TEST_F(MainMenuTest, ButtonsOpenTheirDialogs) {
    struct Case {
        int y;
        int slot;
    };
    const Case cases[] = {{228, 1}, {268, 3}, {308, 6}};  // options, records, exit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Opened again for each row, since the click before led away from the menu. This is also
        // what makes slot 0 the previous one.
        context().dialogs->openDialog(velmora::kMainMenuSlot);
        click(kButtonX, c.y);
        EXPECT_EQ(current(), c.slot);
        EXPECT_EQ(previous(), 0);
    }
}

TEST_F(MainMenuTest, TheGamesNameStandsOverTheMenu) {
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    // Picture 206, 20 by 20 here: centred over the menu, halfway down to it.
    EXPECT_EQ(drawnPixel(310, 45), rgbOf(pictureColour(velmora::picture::kTitle)));
    // The menu is 300 wide from 170, so its middle is 320 and the picture starts at 310; above it
    // are 110 rows, and (110 - 20) / 2 gives 45. The last pixel is therefore (329, 64), and column
    // 330 is already outside.
    EXPECT_EQ(drawnPixel(329, 64), rgbOf(pictureColour(velmora::picture::kTitle)));
    EXPECT_NE(drawnPixel(330, 45), rgbOf(pictureColour(velmora::picture::kTitle)));
}

// The first button has three faces: picture 9 resumes a running game, 49 continues a stored one,
// and 51 stands for neither and ignores the click.
TEST_F(MainMenuTest, FirstButtonResumesContinuesOrIgnoresClicks) {
    enum Setting { Running, Saved, Nothing };
    struct Case {
        Setting setting;
        int picture;
        int slotAfterClick;
        bool runningAfterClick;
        velmora::GameMode modeAfterClick;
    };
    const Case cases[] = {
        {Running, 9, -1, true,
         velmora::GameMode::Timed},  // the running game goes on in its own mode
        {Saved, 49, -1, true, velmora::GameMode::HiddenPieces},  // the saved game's mode
        {Nothing, 51, 0, false, velmora::GameMode::Untimed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        context().dialogs->openDialog(velmora::kNoDialog);
        freshGameScreen();
        // Without this, a game stored by an earlier row could turn the Nothing row into a Saved
        // one.
        board().clearSavedGame();
        if (c.setting == Running) board().startNewGame(velmora::GameMode::Timed);
        if (c.setting == Saved) storeSavedGame(2);
        // Set to true in each row, so that the last check can tell whether the click cleared it.
        context().newGame->firstGame = true;

        context().dialogs->openDialog(velmora::kMainMenuSlot);
        EXPECT_EQ(drawnPixel(kButtonX, kFirstY), rgbOf(pictureColour(c.picture)));
        EXPECT_EQ(menu().resumes(), c.setting == Running);
        click(kButtonX, kFirstY);
        EXPECT_EQ(current(), c.slotAfterClick);
        EXPECT_EQ(board().isGameRunning(), c.runningAfterClick);
        // The mode means something just for a running game; the value in the Nothing row is a
        // filler.
        if (c.runningAfterClick) {
            EXPECT_EQ(board().mode(), c.modeAfterClick);
        }
        // Continuing counts as the run's first game; resuming does not.
        EXPECT_EQ(context().newGame->firstGame, c.setting != Saved);
    }
}

// Walks the whole chain. Each call of beginChosenGame looks at what is stored and answered by then
// and opens the next question, so the test stores or answers something and calls it again.
TEST_F(MainMenuTest, FirstNewGameAsksTheNameThenShowsTheHelpThenStarts) {
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    click(kButtonX, kNewGameY);
    EXPECT_EQ(current(), 4) << "no stored name";
    EXPECT_FALSE(board().isGameRunning());

    // Stands in for the name entry's own work: with a name stored, the next call gets past slot 4.
    ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    velmora::beginChosenGame(context());  // the name entry confirmed
    EXPECT_EQ(current(), 2) << "no stored options: the help shows";
    EXPECT_EQ(context().newGame->step(), velmora::NewGameStep::ShowHelp);

    velmora::beginChosenGame(context());  // the help closed
    EXPECT_EQ(current(), velmora::kModeSlot) << "the mode is chosen last";
    EXPECT_EQ(context().newGame->chosenMode, velmora::GameMode::Untimed)
        << "nothing stored: the relaxed game";
    // The step that really starts the game: it closes the dialogs, starts the board in the given
    // mode and clears firstGame.
    velmora::playChosenMode(context(), context().newGame->chosenMode);
    EXPECT_EQ(current(), -1);
    EXPECT_TRUE(board().isGameRunning());
    EXPECT_EQ(board().mode(), velmora::GameMode::Untimed);
    EXPECT_FALSE(context().newGame->firstGame);
}

TEST_F(MainMenuTest, HelpComesFirstOnlyWhenWantedAndOnlyBeforeTheFirstGame) {
    // With a name stored, the flow does not stop at the name entry, and the slot reached depends
    // on the help alone.
    ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    struct Case {
        bool showHelp;
        bool firstGame;
        int slot;
    };
    const Case cases[] = {
        {true, true, velmora::kHelpSlot},
        {false, true, velmora::kModeSlot},
        {true, false, velmora::kModeSlot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showHelp << c.firstGame);
        freshGameScreen();
        // A running or stored game would bring up the restart question before the help or the mode
        // choice.
        board().clearSavedGame();
        storeOptions(c.showHelp);
        context().newGame->firstGame = c.firstGame;
        context().dialogs->openDialog(velmora::kNoDialog);
        context().dialogs->openDialog(velmora::kMainMenuSlot);
        click(kButtonX, kNewGameY);
        EXPECT_EQ(current(), c.slot);
        EXPECT_FALSE(board().isGameRunning()) << "no game before the mode is chosen";
    }
}

TEST_F(MainMenuTest, NewGameOverARunningOrSavedGameAsksFirst) {
    ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    // No options are stored in this test, so before a first game the help would come between the
    // confirmation and the mode choice.
    context().newGame->firstGame = false;
    for (bool running : {true, false}) {
        SCOPED_TRACE(running);
        freshGameScreen();
        // Keeps the two passes apart: the first has a running game and no stored one, the second a
        // stored game and none running.
        board().clearSavedGame();
        if (running)
            board().startNewGame(velmora::GameMode::Untimed);
        else
            storeSavedGame(1);

        context().dialogs->openDialog(velmora::kMainMenuSlot);
        click(kButtonX, kNewGameY);
        EXPECT_EQ(current(), 12);
        EXPECT_EQ(context().newGame->step(), velmora::NewGameStep::ConfirmRestart);

        // Backing out through the menu abandons the pending game.
        context().dialogs->openDialog(velmora::kMainMenuSlot);
        // The question must come again. Had the restart stayed pending, the flow would take it as
        // answered, as the call further down does, and go on to the mode choice.
        click(kButtonX, kNewGameY);
        EXPECT_EQ(current(), 12);

        // The confirmation's yes comes back with the restart pending.
        board().clearSavedGame();
        // In the first pass the old game is still running here, yet the question is not repeated,
        // because the pending restart counts as the yes.
        velmora::beginChosenGame(context());
        EXPECT_EQ(current(), velmora::kModeSlot);
        velmora::playChosenMode(context(), context().newGame->chosenMode);
        EXPECT_EQ(current(), -1);
        EXPECT_TRUE(board().isGameRunning());
        EXPECT_EQ(board().mode(), velmora::GameMode::Untimed);
    }
}

TEST_F(MainMenuTest, ChosenGameBeforeAnyChoiceUsesModeZero) {
    ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    // Stored options that refuse the help, together with the stored name, leave nothing to ask
    // before the mode.
    storeOptions(false);
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    // Called without a click on the new-game button, so the mode offered is the one the flow
    // starts out with.
    velmora::beginChosenGame(context());
    EXPECT_EQ(current(), velmora::kModeSlot);
    EXPECT_EQ(context().newGame->chosenMode, velmora::GameMode::Untimed);
    velmora::playChosenMode(context(), context().newGame->chosenMode);
    EXPECT_TRUE(board().isGameRunning());
    EXPECT_EQ(board().mode(), velmora::GameMode::Untimed);
}

}  // namespace
}  // namespace dialog_test
