// Dialogs are ordinary objects: two of one kind, side by side, each answer
// their own controls, so a press on one never changes the other.
#include <gtest/gtest.h>

#include <memory>

#include "support/test_store.h"
#include "dialog_fixture.h"
#include "game/dialogs/button.h"
#include "game/dialogs/language_button.h"
#include "game/dialogs/mode_dialog.h"
#include "game/dialogs/options_dialog.h"
#include "game/dialogs/records_dialog.h"
#include "persistence/temp_store.h"

namespace dialog_test {
namespace {

// Puts two dialogs of one kind in the same game context at the same place, presses controls and
// reads the state of both dialogs after it. The fixture points the shared test store at a
// temporary folder before each test. TearDown puts the old folder back while store_ still exists
// and before the base fixture tears down.
class TwoDialogsTest : public GameContextTest {
protected:
    void SetUp() override {
        GameContextTest::SetUp();
        previousFolder_ = testStore().folder();
        testStore().setFolder(store_.folder().string());
    }
    void TearDown() override {
        testStore().setFolder(previousFolder_);
        GameContextTest::TearDown();
    }

    TempStore store_;

private:
    std::string previousFolder_;
};

TEST_F(TwoDialogsTest, EachModeChoiceKeepsItsOwnMode) {
    // The one made first is pressed: before, its buttons reached the one
    // made last.
    CModeDialog first(context(), 100, 95, 440, 340);
    CModeDialog second(context(), 100, 95, 440, 340);
    // Different starting modes, 0 and 1, let a press that lands on the wrong dialog show up in
    // either value.
    first.choose(0);
    second.choose(1);
    first.modeButton(2)->press();
    EXPECT_EQ(first.chosen(), 2);
    EXPECT_EQ(second.chosen(), 1);
    second.modeButton(3)->press();
    EXPECT_EQ(first.chosen(), 2);
    EXPECT_EQ(second.chosen(), 3);
}

TEST_F(TwoDialogsTest, EachRecordsDialogTurnsItsOwnPage) {
    CRecordsDialog first(context(), 80, 12, 480, 456);
    CRecordsDialog second(context(), 80, 12, 480, 456);
    first.showMode(0);
    second.showMode(0);
    first.pageButton()->press();
    EXPECT_TRUE(first.statisticsShown());
    EXPECT_FALSE(second.statisticsShown());
    // The other direction: the first dialog, already turned to its statistics, must stay on mode
    // 0.
    second.tab(1)->press();
    EXPECT_EQ(first.shownMode(), 0);
    EXPECT_EQ(second.shownMode(), 1);
}

TEST_F(TwoDialogsTest, EachOptionsDialogStepsItsOwnLanguage) {
    COptionsDialog first(context(), 120, 45, 400, 390);
    COptionsDialog second(context(), 120, 45, 400, 390);
    first.languageButton()->showStored();
    second.languageButton()->showStored();
    // Both dialogs start from the stored choice, which the untouched second one shows to be 0, so
    // two presses take the first to 2.
    first.languageButton()->button()->press();
    first.languageButton()->button()->press();
    EXPECT_EQ(first.languageButton()->choice(), 2u);
    EXPECT_EQ(second.languageButton()->choice(), 0u);
}

}  // namespace
}  // namespace dialog_test
