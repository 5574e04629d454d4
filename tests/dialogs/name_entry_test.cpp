// The name entry: OK follows the text, Enter presses it, and where it leads
// from the options and from a pending new game.
#include <gtest/gtest.h>

#include <string>

#include "support/test_store.h"
#include "game/dialogs/button.h"
#include "game/dialogs/edit_box.h"
#include "game/dialogs/help_dialog.h"
#include "game/dialogs/input_name_dialog.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/dialogs/options_dialog.h"
#include "game/dialogs/restart_dialog.h"
#include "game/board/game_board.h"
#include "game/persistence/player_name.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

// Enter and Backspace have the same number as key and as character, so the tests pass it to type()
// twice.
constexpr std::uint32_t kEnter = 13;
constexpr std::uint32_t kBackspace = 8;
// Window positions inside buttons: the name entry's OK and Cancel (dialog
// at 140, 160), the menu's new game, the options' player name, the help's
// OK and the restart confirmation's yes.
constexpr int kOkX = 167, kOkY = 275, kCancelX = 337;
constexpr int kNewGameX = 250, kNewGameY = 188;
constexpr int kPlayerNameX = 165, kPlayerNameY = 235;
constexpr int kHelpOkX = 407, kHelpOkY = 405;
constexpr int kYesX = 195, kYesY = 285;

// Five real dialogs, so that a test can walk between them. Neither a name nor options are stored
// here, so a test that stores none starts as a newcomer. The mode slot gets a plain box, which has
// no Play button to click.
class NameEntryTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        context().dialogs->installDialog(velmora::kMainMenuSlot,
                                         new CMainMenuDialog(context(), 170, 110, 300, 260));
        context().dialogs->installDialog(velmora::kOptionsSlot,
                                         new COptionsDialog(context(), 120, 45, 400, 390));
        context().dialogs->installDialog(velmora::kHelpSlot,
                                         new CHelpDialog(context(), 60, 30, 520, 420));
        context().dialogs->installDialog(velmora::kNameEntrySlot,
                                         new CInputNameDialog(context(), 140, 160, 360, 160));
        context().dialogs->installDialog(velmora::kRestartSlot,
                                         new CRestartDialog(context(), 130, 150, 380, 180));
        fillEmptySlots();
    }
    CInputNameDialog& entry() {
        return *context().dialogs->installedDialogAs<CInputNameDialog>(velmora::kNameEntrySlot);
    }
    // The text comes back as UTF-8 bytes, so its size can exceed the number of letters typed.
    std::string text() {
        char buffer[256];
        entry().editBox()->getText(buffer, sizeof buffer);
        return buffer;
    }
    // Sends each character with its key: 'a' goes as key 65 and character 97. The text is added to
    // what the box already holds, so "ie" after "Ann" gives "Annie".
    void typeText(const std::string& s) {
        for (char c : s)
            type(static_cast<std::uint32_t>(std::toupper(c)), static_cast<unsigned char>(c));
    }
    // The buffer starts zeroed and the result of the read is not checked, so when no name is
    // stored the answer is an empty string.
    std::string storedName() {
        char name[256] = {};
        velmora::readPlayerName(name, sizeof name, testStore());
        return name;
    }
};

TEST_F(NameEntryTest, OkFollowsTheTextAsTheKeysAreReleased) {
    context().dialogs->openDialog(velmora::kNameEntrySlot);
    EXPECT_FALSE(entry().okButton()->isEnabled());
    // The three messages of a key press are sent one by one so that OK can be checked between
    // them. The character changes the text, but OK is brought up to date on the key messages, so
    // it stays disabled until the key is released.
    send(qf::platform::MessageKind::KeyDown, 0, 0, 'A');
    send(qf::platform::MessageKind::Char, 0, 0, 'A');
    EXPECT_FALSE(entry().okButton()->isEnabled())
        << "the key-down saw the text before its character";
    send(qf::platform::MessageKind::KeyUp, 0, 0, 'A');
    EXPECT_TRUE(entry().okButton()->isEnabled());
    // A whole press, key-up included, so OK has already followed the emptied text.
    type(kBackspace, kBackspace);
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(entry().okButton()->isEnabled());
}

TEST_F(NameEntryTest, EnterOrOkWithAnEmptyTextDoesNothing) {
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    // Starts from New Game so that a game is pending; an empty name must neither close the entry
    // nor let that game begin.
    click(kNewGameX, kNewGameY);
    ASSERT_EQ(current(), velmora::kNameEntrySlot);
    type(kEnter, kEnter);
    // Tries the disabled button by mouse as well, since Enter and a click reach it by different
    // ways.
    click(kOkX, kOkY);
    EXPECT_EQ(current(), velmora::kNameEntrySlot);
    EXPECT_EQ(storedName(), "");
    EXPECT_FALSE(board().isGameRunning());
}

TEST_F(NameEntryTest, OnlyPrintableCharactersAreTyped) {
    context().dialogs->openDialog(velmora::kNameEntrySlot);
    // Control characters, among them tab, escape, delete and one above 127. With key 0, the 27
    // arrives as a character and not as the Escape key, which would close the entry.
    for (std::uint32_t c : {1u, 9u, 27u, 127u, 0x85u}) type(0, c);
    EXPECT_EQ(text(), "");
    typeText("Bo b");
    EXPECT_EQ(text(), "Bo b");
}

TEST_F(NameEntryTest, EveryLetterIsKeptInUtfEightAndBackspaceTakesAWholeOne) {
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    // Opened by way of the menu and the options so that the entry has the options to go back to.
    context().dialogs->openDialog(velmora::kOptionsSlot);
    click(kPlayerNameX, kPlayerNameY);
    // "Łukasz Иван", then a smiley the fonts lack, taken back.
    for (std::uint32_t c : {0x141u, 0x75u, 0x6Bu, 0x61u, 0x73u, 0x7Au, 0x20u, 0x418u, 0x432u,
                            0x430u, 0x43Du, 0x263Au})
        type(0, c);
    // The smiley takes three bytes in UTF-8, and one Backspace must remove all three; removing a
    // single byte would leave a broken sequence behind the name.
    type(kBackspace, kBackspace);
    // Eleven letters and spaces in 16 bytes: two each for the first letter and the four Cyrillic
    // ones, one for each of the rest. The escape \x81 ends at the u because u is no hex digit; a
    // letter from a to f there would be read as part of it.
    const std::string name = "\xC5\x81ukasz \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";
    EXPECT_EQ(text(), name);
    type(kEnter, kEnter);
    EXPECT_EQ(storedName(), name);
    EXPECT_EQ(current(), velmora::kOptionsSlot);
}

TEST_F(NameEntryTest, SpacesAloneAreNoNameAndANameIsStoredWithoutTheirEdges) {
    context().dialogs->openDialog(velmora::kNameEntrySlot);
    typeText("   ");
    EXPECT_FALSE(entry().okButton()->isEnabled());
    type(kEnter, kEnter);
    click(kOkX, kOkY);
    EXPECT_EQ(current(), velmora::kNameEntrySlot);
    EXPECT_EQ(storedName(), "");
    // Typed after the three spaces still in the box, so the text is "   Al  " and has spaces to
    // lose at both ends.
    typeText("Al  ");
    EXPECT_TRUE(entry().okButton()->isEnabled());
    click(kOkX, kOkY);
    EXPECT_EQ(storedName(), "Al");
}

TEST_F(NameEntryTest, CancelAndEscapeGoBackWithoutStoring) {
    ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    struct Case {
        bool escape;
        bool fromOptions;
        int back;
    };
    // The place to go back to is the dialog the entry was opened from, so the last case, which
    // skips the options, must end at the menu.
    const Case cases[] = {{false, true, velmora::kOptionsSlot},
                          {true, true, velmora::kOptionsSlot},
                          {true, false, velmora::kMainMenuSlot}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.escape << c.fromOptions);
        context().dialogs->openDialog(velmora::kMainMenuSlot);
        if (c.fromOptions) context().dialogs->openDialog(velmora::kOptionsSlot);
        context().dialogs->openDialog(velmora::kNameEntrySlot);
        // Changes the text to "Annie", so a cancel that stored it would show in storedName().
        typeText("ie");
        if (c.escape)
            type(27, 27);
        else
            click(kCancelX, kOkY);
        EXPECT_EQ(current(), c.back);
        EXPECT_EQ(storedName(), "Ann");
        EXPECT_FALSE(board().isGameRunning());
    }
}

TEST_F(NameEntryTest, FromTheOptionsOkStoresTheNameAndGoesBack) {
    ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    context().dialogs->openDialog(velmora::kOptionsSlot);
    click(kPlayerNameX, kPlayerNameY);
    ASSERT_EQ(current(), velmora::kNameEntrySlot);
    EXPECT_EQ(text(), "Ann") << "the stored name to change";
    // Enabled before any key is pressed: OK looks at the text on opening too.
    EXPECT_TRUE(entry().okButton()->isEnabled());
    typeText("ie");
    click(kOkX, kOkY);
    EXPECT_EQ(current(), velmora::kOptionsSlot);
    EXPECT_EQ(storedName(), "Annie");
    EXPECT_FALSE(board().isGameRunning());
}

// Follows the whole chain of a newcomer's new game: no name leads to the name entry, its OK to the
// help, and the help's OK to the mode.
TEST_F(NameEntryTest, TheFirstNewGameAsksNameThenHelpAndTheSecondNeither) {
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    click(kNewGameX, kNewGameY);
    ASSERT_EQ(current(), velmora::kNameEntrySlot);
    typeText("Ann");
    type(kEnter, kEnter);
    EXPECT_EQ(storedName(), "Ann");
    ASSERT_EQ(current(), velmora::kHelpSlot) << "no options stored: the help is wanted";
    click(kHelpOkX, kHelpOkY);
    ASSERT_EQ(current(), velmora::kModeSlot);
    // The mode slot holds a plain box here, so the game is started directly with the mode the flow
    // would offer.
    velmora::playChosenMode(context(), context().newGame->chosenMode);
    EXPECT_TRUE(board().isGameRunning());
    EXPECT_EQ(board().mode(), velmora::GameMode::Untimed) << "a newcomer's game";

    // The same run: the restart confirmation, then straight to the mode.
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    click(kNewGameX, kNewGameY);
    // A game is running now, so New Game asks before giving it up.
    ASSERT_EQ(current(), velmora::kRestartSlot);
    click(kYesX, kYesY);
    EXPECT_EQ(current(), velmora::kModeSlot);
}

}  // namespace
}  // namespace dialog_test
