// The restart confirmation from the play screen and from the menu's new
// game.
#include <gtest/gtest.h>

#include "support/test_store.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/dialogs/exit_dialog.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/dialogs/notice_dialog.h"
#include "game/dialogs/restart_dialog.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

// Window positions (the dialog at 130, 150).
constexpr int kYesX = 195;
constexpr int kNoX = 335;
constexpr int kButtonY = 285;

// Starts each test with four real dialogs in their slots and a game of 300 points running, so a
// test can tell from the score alone what an answer did: 300 means the game was left as it was, 0
// means it was restarted.
class RestartDialogTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        context().dialogs->installDialog(velmora::kMainMenuSlot,
                                         new CMainMenuDialog(context(), 170, 110, 300, 260));
        context().dialogs->installDialog(velmora::kRestartSlot,
                                         new CRestartDialog(context(), 130, 150, 380, 180));
        context().dialogs->installDialog(velmora::kNoticeSlot,
                                         new CNoticeDialog(context(), 120, 150, 400, 180));
        context().dialogs->installDialog(velmora::kExitSlot,
                                         new CExitDialog(context(), 130, 165, 380, 150));
        fillEmptySlots();
        ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
        velmora::OptionsRecord options;
        options.showHelp = 0;
        ASSERT_TRUE(context().options->store(options));
        storeAGameUnderWay();
    }
    // A game of mode 1 well under way, stored and continued.
    void storeAGameUnderWay() {
        // Mode 1 is what the tests later see as GameMode::Timed. The score and the level are both
        // above zero, so a restart shows in either of them.
        SavedGame game;
        game.mode = 1;
        game.score = 300;
        game.level = 2;
        // A failed ASSERT leaves only this helper, not the test that called it. The test is still
        // reported as failed, but its remaining lines run.
        ASSERT_TRUE(writeSavedGame(game, testStore()));
        board().continueSavedGame();
        ASSERT_TRUE(board().isGameRunning());
    }
};

TEST_F(RestartDialogTest, ShowsTheQuestionAndBothAnswers) {
    context().dialogs->openDialog(velmora::kRestartSlot);
    // The question's corner is on the screen at (130 + 40, 150 + 40) = (170, 190), so this point
    // lies 5 pixels inside it both ways.
    EXPECT_EQ(drawnPixel(175, 195), rgbOf(pictureColour(92))) << "question at (40, 40)";
    EXPECT_EQ(drawnPixel(kYesX, kButtonY), rgbOf(pictureColour(45)));
    EXPECT_EQ(drawnPixel(kNoX, kButtonY), rgbOf(pictureColour(47)));
}

TEST_F(RestartDialogTest, NoGoesBackWhereThePlayerCameFrom) {
    for (velmora::DialogSlot from : {velmora::kMainMenuSlot, velmora::kNoDialog}) {
        SCOPED_TRACE(from);
        // The second round starts with the menu still open from the first No, and opening
        // kNoDialog closes it. The question then has no dialog before it, just as from the play
        // screen.
        context().dialogs->openDialog(from);
        context().dialogs->openDialog(velmora::kRestartSlot);
        click(kNoX, kButtonY);
        EXPECT_EQ(current(), from);
        EXPECT_TRUE(board().hasSavedGame());
        EXPECT_EQ(board().score(), 300);
    }
}

TEST_F(RestartDialogTest, BothQuestionsOpenOnNoSoEnterChangesNothing) {
    for (velmora::DialogSlot question : {velmora::kRestartSlot, velmora::kExitSlot}) {
        SCOPED_TRACE(question);
        context().dialogs->openDialog(velmora::kMainMenuSlot);
        context().dialogs->openDialog(question);
        // No Tab is pressed before this, so Enter answers whichever button the dialog opened on.
        // On Yes, the restart question would have cost the saved game checked below.
        type(13, 0);  // Enter
        EXPECT_EQ(current(), velmora::kMainMenuSlot);
        EXPECT_TRUE(board().hasSavedGame());
        EXPECT_EQ(board().score(), 300);
        // Tab to Yes and back: Enter still answers the focused button.
        context().dialogs->openDialog(question);
        type(9, 0);
        type(9, 0);
        type(13, 0);
        EXPECT_EQ(current(), velmora::kMainMenuSlot);
    }
}

TEST_F(RestartDialogTest, YesFromThePlayScreenRestartsTheSameMode) {
    // Nothing was open before the question, so Yes ends on the play screen (-1). The same answer
    // given from the menu leads on to kModeSlot, as the next test shows.
    context().dialogs->openDialog(velmora::kRestartSlot);
    click(kYesX, kButtonY);
    EXPECT_EQ(current(), -1);
    EXPECT_FALSE(board().hasSavedGame());
    EXPECT_EQ(board().mode(), velmora::GameMode::Timed);
    EXPECT_EQ(board().score(), 0);
    EXPECT_EQ(board().level(), 0);
}

TEST_F(RestartDialogTest, YesFromTheMenuStartsTheChosenNewGame) {
    context().newGame->firstGame = false;
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    click(250, 188);  // the menu's new game
    // An ASSERT, because the next click uses the position of the question's Yes and would mean
    // something else over another dialog.
    ASSERT_EQ(current(), 12);
    click(kYesX, kButtonY);
    EXPECT_EQ(current(), velmora::kModeSlot);
    // The fixture puts no real dialog in kModeSlot, so the choice is played by a direct call
    // instead of a click. Ending in Untimed shows that the mode comes from chosenMode and not from
    // the Timed game that was running.
    velmora::playChosenMode(context(), context().newGame->chosenMode);
    EXPECT_EQ(current(), -1);
    EXPECT_EQ(board().mode(), velmora::GameMode::Untimed);
    EXPECT_EQ(board().score(), 0);
    EXPECT_TRUE(board().isGameRunning());
}

TEST_F(RestartDialogTest, ANoticeClosedOverAQuestionGivesItBackAsItWas) {
    // The exit dialog starts at y 165, so its buttons are hit 105 pixels down. Both questions
    // start at x 130, which lets them share kNoX.
    constexpr int kExitNoY = 270;
    struct Case {
        velmora::DialogSlot from;
        velmora::DialogSlot question;
        int answerX, answerY;
        int expectedSlot;
        int expectedScore;
    };
    const Case cases[] = {
        {velmora::kNoDialog, velmora::kRestartSlot, kNoX, kButtonY, -1, 300},
        {velmora::kMainMenuSlot, velmora::kRestartSlot, kNoX, kButtonY, 0, 300},
        {velmora::kNoDialog, velmora::kRestartSlot, kYesX, kButtonY, -1, 0},  // restarted
        {velmora::kMainMenuSlot, velmora::kExitSlot, kNoX, kExitNoY, 0, 300},
        {velmora::kNoDialog, velmora::kExitSlot, kNoX, kExitNoY, -1, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.question << " " << c.answerX);
        context().dialogs->openDialog(c.from);
        context().dialogs->openDialog(c.question);
        // Two notices one after the other: the second finds the question as the first one left it,
        // so a slot lost on the first closing would show here.
        for (Notice notice : {Notice::SettingsNotSaved, Notice::NoWebBrowser}) {
            CNoticeDialog::showInstalled(*context().dialogs, notice);
            ASSERT_EQ(current(), velmora::kNoticeSlot);
            type(27, 0);  // Escape: the notice's OK
            ASSERT_EQ(current(), c.question);
            // The notice must not stay behind as the previous dialog. The No rows depend on this,
            // since No goes back to where the question was opened from.
            EXPECT_EQ(previous(), c.from);
        }
        click(c.answerX, c.answerY);
        EXPECT_EQ(current(), c.expectedSlot);
        EXPECT_EQ(board().score(), c.expectedScore);
        EXPECT_TRUE(board().isGameRunning());
        if (c.expectedScore == 0) storeAGameUnderWay();  // again, for the next case
    }
}

}  // namespace
}  // namespace dialog_test
