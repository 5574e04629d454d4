// The restart confirmation from the play screen and from the menu's new
// game.
#include <gtest/gtest.h>

#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/dialogs/restart_dialog.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

// Window positions (the dialog at 130, 150).
constexpr int kYesX = 195;
// Both answers sit in one row. Measured from the dialog's corner at (130, 150), the clicks land at
// (65, 135) for yes and (205, 135) for no; moving the dialog in SetUp means moving these too.
constexpr int kNoX = 335;
constexpr int kButtonY = 285;

// Each test starts with a stored game that is also running, so that going back (score still 300)
// can be told from starting over (score 0).
class RestartDialogTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        velmora::installDialog(velmora::kMainMenuSlot, new CMainMenuDialog(170, 110, 300, 260));
        velmora::installDialog(velmora::kRestartSlot, new CRestartDialog(130, 150, 380, 180));
        fillEmptySlots();
        ASSERT_TRUE(velmora::writePlayerName("Ann"));
        velmora::OptionsRecord options;
        options.showHelp = 0;
        ASSERT_TRUE(velmora::writeOptions(options));
        // A game of mode 1 well under way, and stored.
        SavedGame game;
        game.mode = 1;
        game.score = 300;
        game.level = 2;
        ASSERT_TRUE(writeSavedGame(game, velmora::settingsStore()));
        // The record must be in the store before this call, which takes the game up from there.
        board().continueSavedGame();
        ASSERT_TRUE(board().isGameRunning());
    }
};

TEST_F(RestartDialogTest, ShowsTheQuestionAndBothAnswers) {
    velmora::openDialog(velmora::kRestartSlot);
    // The picture's corner is at (130 + 40, 150 + 40) = (170, 190), so the sample lies 5 pixels
    // inside it.
    EXPECT_EQ(drawnPixel(175, 195), rgbOf(pictureColour(92))) << "question at (40, 40)";
    EXPECT_EQ(drawnPixel(kYesX, kButtonY), rgbOf(pictureColour(45)));
    EXPECT_EQ(drawnPixel(kNoX, kButtonY), rgbOf(pictureColour(47)));
}

TEST_F(RestartDialogTest, NoGoesBackWhereThePlayerCameFrom) {
    for (velmora::DialogSlot from : {velmora::kMainMenuSlot, velmora::kNoDialog}) {
        SCOPED_TRACE(from);
        velmora::openDialog(from);
        velmora::openDialog(velmora::kRestartSlot);
        click(kNoX, kButtonY);
        EXPECT_EQ(current(), from);
        // The second round relies on this as well: answering no must leave both the store and the
        // running game as they were.
        EXPECT_TRUE(board().hasSavedGame());
        EXPECT_EQ(board().score(), 300);
    }
}

TEST_F(RestartDialogTest, YesFromThePlayScreenRestartsTheSameMode) {
    velmora::openDialog(velmora::kRestartSlot);
    click(kYesX, kButtonY);
    // No dialog is open, so play goes on at once, in the stored mode 1 but from score and level 0.
    EXPECT_EQ(current(), -1);
    EXPECT_FALSE(board().hasSavedGame());
    EXPECT_EQ(board().mode(), 1);
    EXPECT_EQ(board().score(), 0);
    EXPECT_EQ(board().level(), 0);
}

TEST_F(RestartDialogTest, YesFromTheMenuStartsTheChosenNewGame) {
    velmora::newGameFlow().firstGame = false;
    velmora::openDialog(velmora::kMainMenuSlot);
    click(250, 188);  // the menu's new game
    ASSERT_EQ(current(), 12);
    click(kYesX, kButtonY);
    EXPECT_EQ(current(), velmora::kModeSlot);
    // Yes led only to the choice of mode. The choice is made by a direct call here, and mode 2
    // then replaces the stored mode 1.
    velmora::playChosenMode(velmora::newGameFlow().chosenMode);
    EXPECT_EQ(current(), -1);
    EXPECT_EQ(board().mode(), 2);
    EXPECT_EQ(board().score(), 0);
    EXPECT_TRUE(board().isGameRunning());
}

}  // namespace
}  // namespace dialog_test
