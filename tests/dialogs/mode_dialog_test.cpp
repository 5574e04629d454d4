// The choice of the game mode at the end of the new-game flow: the last
// choice offered first, choosing by clicks and keys, and Continue playing
// the saved game's own mode whatever was chosen.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_store.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/common/picture_numbers.h"
#include "game/dialogs/button.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/dialogs/mode_dialog.h"
#include "game/common/pictures.h"
#include "game/persistence/game_key.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "menu_fixture.h"

namespace dialog_test {
namespace {

// Window positions inside the buttons (menu at 170, 110; choice at 100, 95).
constexpr int kMenuX = 250, kContinueY = 148, kNewGameY = 188;
// A mode's button is clicked at kFirstModeY + kModeStep * its number, so mode 1 is at 162 + 50 =
// 212 and mode 2 at 262.
constexpr int kModeX = 135, kFirstModeY = 162, kModeStep = 50;
constexpr int kPlayX = 165, kBackX = 335, kBottomY = 328;

constexpr std::uint32_t kEnter = 13, kEscape = 27, kUp = 38;

// Real menu and mode dialogs, with plain boxes in the other slots. A name is stored and the help
// is off, so New Game leads straight to the mode dialog; a detour to another slot shows up in
// current().
class ModeDialogTest : public MenuTest {
protected:
    void SetUp() override {
        // Comes first: it makes the context that the dialogs are built on and points the settings
        // store at the temporary folder before anything is written.
        MenuTest::SetUp();
        context().dialogs->installDialog(velmora::kMainMenuSlot,
                                         new CMainMenuDialog(context(), 170, 110, 300, 260));
        context().dialogs->installDialog(velmora::kModeSlot,
                                         new CModeDialog(context(), 100, 95, 440, 290));
        fillEmptySlots();
        // No name entry and no help on the way.
        ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
        // The other options keep the record's defaults.
        velmora::OptionsRecord options;
        options.showHelp = 0;
        ASSERT_TRUE(context().options->store(options));
    }
    // The cast result is dereferenced unchecked, so the mode slot must still hold the dialog that
    // SetUp placed there.
    CModeDialog& dialog() {
        return *context().dialogs->installedDialogAs<CModeDialog>(velmora::kModeSlot);
    }

    // Goes by a real click, so the new-game flow decides where it ends; callers check current()
    // before they touch the mode dialog.
    void newGameFromMenu() {
        context().dialogs->openDialog(velmora::kMainMenuSlot);
        click(kMenuX, kNewGameY);
    }
    // The mode whose button shows the chosen look, -1 for none or several.
    int modeShownChosen() {
        int shown = -1;
        for (int mode = 0; mode < velmora::picture::kModeCount; ++mode) {
            // The chosen look is the picture two after the button's first number. Pictures are
            // compared by pointer, so this tests what the button shows, apart from what chosen()
            // answers.
            const QF_Object* chosenLook = context().picture(velmora::picture::modeButton(mode) + 2);
            if (pictureOf(dialog().modeButton(mode)->label()) != chosenLook) continue;
            // A second button with the chosen look makes the answer -1, so a mode left highlighted
            // after another was chosen fails the test.
            if (shown != -1) return -1;
            shown = mode;
        }
        return shown;
    }
};

// A stored choice counts when it is four bytes holding a known mode, low byte first. The number 9
// and the two-byte value both fall back to the untimed game, just as a missing value does.
TEST_F(ModeDialogTest, TheLastChoiceIsOfferedFirst) {
    struct Case {
        std::vector<std::uint8_t> stored;  // empty: no value
        int offered;
    } cases[] = {
        {{}, velmora::modeNumber(velmora::GameMode::Untimed)},  // a newcomer: the relaxed game
        {{2, 0, 0, 0}, velmora::modeNumber(velmora::GameMode::HiddenPieces)},
        {{1, 0, 0, 0}, velmora::modeNumber(velmora::GameMode::Timed)},
        {{9, 0, 0, 0}, velmora::modeNumber(velmora::GameMode::Untimed)},
        {{1, 0}, velmora::modeNumber(velmora::GameMode::Untimed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.size() << " bytes, offered " << c.offered);
        freshGameScreen();
        context().dialogs->openDialog(velmora::kNoDialog);
        // The newcomer's case writes nothing, so it meets a value that is absent and not merely
        // unreadable.
        if (!c.stored.empty()) {
            // Written as raw bytes because writeModeChoice takes a GameMode and could not produce
            // the two-byte value.
            velmora::openGameKey(testStore())
                ->set("Chosen Mode", velmora::kRegBinary, c.stored.data(), c.stored.size());
        }
        newGameFromMenu();
        ASSERT_EQ(current(), velmora::kModeSlot);
        EXPECT_EQ(dialog().chosen(), c.offered);
        EXPECT_EQ(modeShownChosen(), c.offered);
        EXPECT_FALSE(board().isGameRunning()) << "nothing starts before Play";
        // Closing the dialog and emptying the value keeps one case's choice from being offered in
        // the next.
        context().dialogs->openDialog(velmora::kNoDialog);
        velmora::openGameKey(testStore())->set("Chosen Mode", velmora::kRegBinary, "", 0);
    }
}

TEST_F(ModeDialogTest, AClickedModeIsChosenPlayedAndRemembered) {
    for (velmora::GameMode played :
         {velmora::GameMode::Timed, velmora::GameMode::Untimed, velmora::GameMode::HiddenPieces}) {
        const int mode = velmora::modeNumber(played);
        SCOPED_TRACE(mode);
        // Each round goes back to the state before a first game: a new board, no saved game and
        // firstGame set. Without this, the game started in the previous round could send New Game
        // elsewhere, and the last check on firstGame would pass without Play having cleared it.
        freshGameScreen();
        board().clearSavedGame();
        context().newGame->firstGame = true;
        context().dialogs->openDialog(velmora::kNoDialog);
        newGameFromMenu();
        ASSERT_EQ(current(), velmora::kModeSlot);
        // The click chooses but does not start; the dialog stays open until Play.
        click(kModeX, kFirstModeY + kModeStep * mode);
        EXPECT_EQ(dialog().chosen(), mode);
        EXPECT_EQ(modeShownChosen(), mode);
        click(kPlayX, kBottomY);
        EXPECT_EQ(current(), velmora::kNoDialog);
        EXPECT_TRUE(board().isGameRunning());
        EXPECT_EQ(board().mode(), played);
        EXPECT_EQ(velmora::readModeChoice(testStore()), played);
        EXPECT_FALSE(context().newGame->firstGame);
    }
}

TEST_F(ModeDialogTest, EnterPlaysTheOfferedGameAndKeysChooseAnother) {
    ASSERT_TRUE(velmora::writeModeChoice(velmora::GameMode::Untimed, testStore()));
    newGameFromMenu();
    // Escape is sent as a key with no character.
    type(kEscape, 0);
    EXPECT_EQ(current(), velmora::kMainMenuSlot);
    EXPECT_FALSE(board().isGameRunning());
    EXPECT_EQ(velmora::readModeChoice(testStore()), velmora::GameMode::Untimed)
        << "backing out chooses nothing";

    // From Play up to the last mode, Enter chooses it and gives Play the
    // focus again.
    newGameFromMenu();
    type(kUp, 0);
    type(kEnter, kEnter);
    EXPECT_EQ(dialog().chosen(), velmora::modeNumber(velmora::GameMode::HiddenPieces));
    EXPECT_EQ(current(), velmora::kModeSlot);
    // The first Enter pressed the mode button and the dialog stayed open; this one presses Play,
    // which has the focus again.
    type(kEnter, kEnter);
    EXPECT_EQ(current(), velmora::kNoDialog);
    EXPECT_EQ(board().mode(), velmora::GameMode::HiddenPieces);

    // A new board, so that the mode checked at the end comes from the game started below and not
    // from the one above.
    freshGameScreen();
    context().dialogs->openDialog(velmora::kNoDialog);
    newGameFromMenu();
    EXPECT_EQ(dialog().chosen(), velmora::modeNumber(velmora::GameMode::HiddenPieces))
        << "the last choice";
    // No arrow key first: Play has the focus when the dialog opens, so one Enter starts the
    // offered game.
    type(kEnter, kEnter);
    EXPECT_EQ(board().mode(), velmora::GameMode::HiddenPieces);
}

// The flow lives in the context and outlasts the dialog, so leaving the dialog is not enough: its
// step must be Idle again too.
TEST_F(ModeDialogTest, BackReturnsToTheMenuWithNothingPending) {
    newGameFromMenu();
    click(kBackX, kBottomY);
    EXPECT_EQ(current(), velmora::kMainMenuSlot);
    EXPECT_EQ(context().newGame->step(), velmora::NewGameStep::Idle);
    EXPECT_FALSE(board().isGameRunning());
}

TEST_F(ModeDialogTest, ContinueKeepsTheSavedGamesModeWhateverWasChosen) {
    // The stored choice and the saved game name different modes, so the mode on the board tells
    // which of the two was used.
    ASSERT_TRUE(velmora::writeModeChoice(velmora::GameMode::Untimed, testStore()));
    SavedGame game;
    game.mode = velmora::modeNumber(velmora::GameMode::Timed);
    game.score = 120;
    ASSERT_TRUE(writeSavedGame(game, testStore()));
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    click(kMenuX, kContinueY);
    EXPECT_EQ(current(), velmora::kNoDialog);
    EXPECT_EQ(board().mode(), velmora::GameMode::Timed);
    // Continuing does not write the mode choice, so the next new game still offers the untimed
    // one.
    EXPECT_EQ(velmora::readModeChoice(testStore()), velmora::GameMode::Untimed);
}

}  // namespace
}  // namespace dialog_test
