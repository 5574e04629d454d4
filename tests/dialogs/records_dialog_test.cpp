// The records dialog: the default table of a first run, the newest entry
// highlighted once, entries that are not shown, a table per game mode and
// the way back.
#include <gtest/gtest.h>

#include <optional>

#include "support/test_store.h"
#include "game/board/game_board.h"
#include "game/common/picture_numbers.h"
#include "game/dialogs/button.h"
#include "game/common/pictures.h"
#include "game/dialogs/records_dialog.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/records_table.h"
#include "game/persistence/mode_statistics.h"
#include "game/persistence/records_info.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

// The column's top-left corner on the screen (dialog at 80, 12), the row
// height, and a point inside the rank, name and score cells of a row.
constexpr int kColumnX = 121, kColumnY = 79, kRowHeight = 26;
// Inside the first tab, the tabs' step, and inside the close button.
constexpr int kTabX = 125, kTabY = 37, kTabStep = 136;
constexpr int kCloseX = 250, kCloseY = 415;
// Inside the page button right of Close (its pictures here are 20 wide).
constexpr int kPageX = 80 + 324 + 6, kPageY = kCloseY;
constexpr std::uint32_t kTabKey = 9, kEnter = 13, kSpace = 32, kEscape = 27;
constexpr std::uint32_t kLeft = 37, kRight = 39;
// The statistics of one timed game of 640 points: games, best score, best
// level, best cascade, foods eaten.
constexpr std::int32_t kTimedCounts[] = {1, 640, 3, 4, 90};
// Sample points at x = 123, 221 and 471, one in each cell of a row.
constexpr int kRankX = kColumnX + 2, kNameX = kColumnX + 100, kScoreX = kColumnX + 350;

// The rank and score cells share one colour and the name cell has its own, so two colours tell the
// styles apart.
struct RowColours {
    std::uint32_t sides, name;
};
// The index is the style number that styleShown() returns: 0 and 1 equal the row's number modulo
// 2, and 2 is the highlight.
constexpr RowColours kStyles[] = {
    {0x2A8026, 0x266F80},  // even rows
    {0x14A00E, 0x0E839F},  // odd rows
    {0x9A7D0B, 0x0C9C1D},  // the newest entry
};

class RecordsDialogTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        context().dialogs->installDialog(velmora::kRecordsSlot,
                                         new CRecordsDialog(context(), 80, 12, 480, 456));
        fillEmptySlots();
    }
    CRecordsDialog& dialog() {
        return *context().dialogs->installedDialogAs<CRecordsDialog>(velmora::kRecordsSlot);
    }
    void openFromMenu() {
        context().dialogs->openDialog(velmora::kMainMenuSlot);
        context().dialogs->openDialog(velmora::kRecordsSlot);
    }
    // Which style row `i` shows on the frame, -1 for none of them.
    int styleShown(int i) {
        const int y = kColumnY + kRowHeight * i + 2;
        const RowColours shown{drawnPixel(kRankX, y), drawnPixel(kNameX, y)};
        EXPECT_EQ(drawnPixel(kScoreX, y), shown.sides) << "row " << i;
        for (int style = 0; style < 3; ++style) {
            if (shown.sides == kStyles[style].sides && shown.name == kStyles[style].name)
                return style;
        }
        return -1;
    }
    RecordsTable stored(int mode = velmora::modeNumber(velmora::GameMode::HiddenPieces)) {
        RecordsTable table;
        EXPECT_TRUE(velmora::readRecordsInfo(table, testStore(), mode));
        return table;
    }
    // A table of the defaults with one entry of `score` inserted, stored
    // for `mode`.
    static void storeWithEntry(int mode, int score, const char* name) {
        RecordsTable table;
        table.loadRecords(testStore(), mode);
        ASSERT_TRUE(table.insertRecord(score, name));
        table.saveRecords(testStore(), mode);
    }
    // One timed game finished (the counts of kTimedCounts), the records
    // opened on the timed table.
    void openOnOneTimedGame() {
        velmora::StoreBatch batch(testStore());
        ASSERT_TRUE(velmora::addFinishedGame(
            {.mode = 1, .score = 640, .level = 3, .bestCascade = 4, .foodsEaten = 90}, batch));
        ASSERT_TRUE(batch.commit());
        ASSERT_TRUE(velmora::writeModeChoice(velmora::GameMode::Timed, testStore()));
        openFromMenu();
    }
    // The tab that shows its chosen look, -1 for none or several.
    int tabShownChosen() {
        int shown = -1;
        for (int mode = 0; mode < velmora::picture::kModeCount; ++mode) {
            const QF_Object* chosenLook = context().picture(velmora::picture::modeButton(mode) + 2);
            if (pictureOf(dialog().tab(mode)->label()) != chosenLook) continue;
            if (shown != -1) return -1;
            shown = mode;
        }
        return shown;
    }
};

TEST_F(RecordsDialogTest, AFirstRunShowsTheDefaultTableStripedAndSavesIt) {
    openFromMenu();
    for (int i = 0; i < kRecordCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog().row(i).rank, i + 1);
        EXPECT_EQ(dialog().row(i).name, "Player");
        // Runs from 1200 in row 0 down to 1200 - 100 * 11 = 100 in row 11.
        EXPECT_EQ(dialog().row(i).score, 1200 - 100 * i);
        EXPECT_EQ(styleShown(i), i % 2);
    }
    // Nothing was stored before the dialog opened, so this table can only have been written by the
    // opening itself. A newest of -1 means that no entry is waiting to be highlighted.
    const RecordsTable table = stored();
    EXPECT_EQ(table.count, kRecordCount);
    EXPECT_EQ(table.newest, -1);
    EXPECT_EQ(table.entries[11].score, 100);
}

TEST_F(RecordsDialogTest, TheNewestEntryIsHighlightedOnceThenStriped) {
    RecordsTable table;
    table.loadRecords(testStore());
    ASSERT_TRUE(table.insertRecord(1150, "Ann"));
    table.saveRecords(testStore());

    openFromMenu();
    EXPECT_EQ(dialog().row(1).name, "Ann");
    EXPECT_EQ(dialog().row(1).score, 1150);
    EXPECT_EQ(dialog().row(11).score, 200) << "the old 100 dropped off";
    EXPECT_EQ(styleShown(1), 2);
    EXPECT_EQ(styleShown(2), 0);
    EXPECT_EQ(stored().newest, -1);

    openFromMenu();
    EXPECT_EQ(styleShown(1), 1);
}

TEST_F(RecordsDialogTest, EntriesWithoutAScoreAreNotShown) {
    RecordsTable table;
    table.count = kRecordCount;
    for (int i = 0; i < kRecordCount; ++i) table.entries[i].score = i < 3 ? 300 - 100 * i : 0;
    std::snprintf(table.entries[0].name, kRecordNameSize, "Ann");
    table.saveRecords(testStore());

    openFromMenu();
    EXPECT_EQ(dialog().row(0).name, "Ann");
    EXPECT_EQ(dialog().row(2).score, 100);
    EXPECT_EQ(dialog().row(3).rank, 0) << "never set";
    EXPECT_EQ(styleShown(2), 0);
    EXPECT_EQ(styleShown(3), -1) << "the dark board shows through";
}

TEST_F(RecordsDialogTest, OpensOnTheModeJustPlayedOrElseTheLastChosen) {
    struct Case {
        std::optional<velmora::GameMode> played;  // none: no game in this run
        velmora::GameMode chosen;
        velmora::GameMode shown;
    } cases[] = {
        {{}, velmora::GameMode::Timed, velmora::GameMode::Timed},
        {{}, velmora::GameMode::Untimed, velmora::GameMode::Untimed},
        {velmora::GameMode::Untimed, velmora::GameMode::Timed, velmora::GameMode::Untimed},
        {velmora::GameMode::HiddenPieces, velmora::GameMode::Untimed,
         velmora::GameMode::HiddenPieces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.played ? velmora::modeNumber(*c.played) : -1) << " "
                                        << velmora::modeNumber(c.chosen));
        freshGameScreen();
        ASSERT_TRUE(velmora::writeModeChoice(c.chosen, testStore()));
        if (c.played) board().startNewGame(*c.played);
        openFromMenu();
        EXPECT_EQ(dialog().shownMode(), velmora::modeNumber(c.shown));
        EXPECT_EQ(tabShownChosen(), velmora::modeNumber(c.shown));
    }
}

TEST_F(RecordsDialogTest, TabsAndKeysShowEachModesOwnTableItsNewestWhileOpen) {
    const char* names[] = {"Rae", "Tim", "Hid"};
    for (int mode = 0; mode < 3; ++mode) storeWithEntry(mode, 1150 + mode, names[mode]);
    ASSERT_TRUE(velmora::writeModeChoice(velmora::GameMode::Untimed, testStore()));
    openFromMenu();
    // The tab shown takes the focus and stays enabled, drawn as chosen.
    const auto agree = [this](int mode) {
        EXPECT_EQ(dialog().shownMode(), mode);
        EXPECT_EQ(tabShownChosen(), mode);
        EXPECT_EQ(dialog().focusedControl(), dialog().tab(mode));
        EXPECT_TRUE(dialog().tab(mode)->isEnabled());
    };
    // Clicks on the tabs, then the keys around from the relaxed table.
    for (int mode : {1, 2, 0}) {
        SCOPED_TRACE(mode);
        click(kTabX + kTabStep * mode, kTabY);
        agree(mode);
        EXPECT_EQ(dialog().row(1).name, names[mode]);
        EXPECT_EQ(styleShown(1), 2) << "highlighted however often it is shown";
        EXPECT_EQ(stored(mode).newest, -1);
    }
    type(kLeft, 0);
    agree(2);
    EXPECT_EQ(dialog().row(1).name, "Hid");
    EXPECT_EQ(styleShown(1), 2);
    type(kRight, 0);
    type(kRight, 0);
    agree(1);
    EXPECT_EQ(dialog().row(1).score, 1151);

    // The next opening stripes them all, and opens on Close.
    openFromMenu();
    EXPECT_NE(dialog().focusedControl(), dialog().tab(dialog().shownMode()));
    EXPECT_EQ(styleShown(1), 1);
    // Tab from Close over the page button round to the first tab shows its
    // table.
    type(9, 0);
    EXPECT_EQ(dialog().focusedControl(), dialog().pageButton());
    type(9, 0);
    agree(0);
    type(9, 0);
    agree(1);
}

TEST_F(RecordsDialogTest, AnotherTablesRowsAreNotLeftBehind) {
    RecordsTable full;
    full.loadRecords(testStore(), velmora::modeNumber(velmora::GameMode::Timed));
    full.saveRecords(testStore(), velmora::modeNumber(velmora::GameMode::Timed));
    RecordsTable few;
    few.count = kRecordCount;
    few.entries[0].score = 500;
    std::snprintf(few.entries[0].name, kRecordNameSize, "Ann");
    few.saveRecords(testStore(), velmora::modeNumber(velmora::GameMode::Untimed));
    ASSERT_TRUE(velmora::writeModeChoice(velmora::GameMode::Timed, testStore()));
    openFromMenu();
    EXPECT_EQ(dialog().row(5).name, "Player");
    dialog().showMode(velmora::modeNumber(velmora::GameMode::Untimed));
    EXPECT_EQ(dialog().row(0).name, "Ann");
    EXPECT_EQ(dialog().row(5).name, "");
    EXPECT_EQ(styleShown(5), -1) << "the dark board shows through";
}

TEST_F(RecordsDialogTest, StatisticsShowTheShownModesCountsAndGoBackToItsTable) {
    openOnOneTimedGame();
    const int timedTabX = kTabX + kTabStep * velmora::modeNumber(velmora::GameMode::Timed);
    click(timedTabX, kTabY);  // the tab shown
    ASSERT_TRUE(dialog().statisticsShown());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog().row(i).score, kTimedCounts[i]) << i;
    EXPECT_EQ(dialog().row(5).score, 0) << "only five rows";
    // Another tab shows that mode's statistics: none played yet.
    click(kTabX, kTabY);
    EXPECT_TRUE(dialog().statisticsShown());
    EXPECT_EQ(dialog().row(0).score, 0);
    click(kTabX, kTabY);
    EXPECT_FALSE(dialog().statisticsShown());
    EXPECT_EQ(dialog().row(0).name, "Player");
    EXPECT_EQ(dialog().row(0).score, 1200);
}

// The page button's word is the page it goes to.
bool showsWord(velmora::GameContext& context, const CButton* button, bool statisticsWord) {
    namespace pic = velmora::picture;
    const QF_Object* shown = pictureOf(button->label());
    if (statisticsWord)
        return shown == context.picture(pic::kStatisticsButton) ||
               shown == context.picture(pic::kStatisticsButtonHover);
    return shown == context.picture(pic::kTableButton) ||
           shown == context.picture(pic::kTableButtonHover);
}

TEST_F(RecordsDialogTest, ThePageButtonSwitchesPagesAndShowsTheOtherPagesWord) {
    openOnOneTimedGame();
    CButton* page = dialog().pageButton();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(showsWord(context(), page, true));
    click(kPageX, kPageY);
    ASSERT_TRUE(dialog().statisticsShown());
    EXPECT_EQ(dialog().shownMode(), velmora::modeNumber(velmora::GameMode::Timed));
    EXPECT_TRUE(showsWord(context(), page, false));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog().row(i).score, kTimedCounts[i]);
        EXPECT_EQ(dialog().row(i).rank, 0) << "counts have no places";
        EXPECT_STREQ(dialog().row(i).rankLabel->getText(QF_ATTR_TEXT), "");
    }
    click(kPageX, kPageY);
    EXPECT_FALSE(dialog().statisticsShown());
    EXPECT_TRUE(showsWord(context(), page, true));
    EXPECT_EQ(dialog().row(0).rank, 1);
    EXPECT_STREQ(dialog().row(0).rankLabel->getText(QF_ATTR_TEXT), "1.");
    EXPECT_EQ(dialog().row(0).score, 1200);

    // The tab shown pressed again still switches, and the word follows it.
    click(kTabX + kTabStep * velmora::modeNumber(velmora::GameMode::Timed), kTabY);
    EXPECT_TRUE(dialog().statisticsShown());
    EXPECT_TRUE(showsWord(context(), page, false));
    click(kPageX, kPageY);
    EXPECT_FALSE(dialog().statisticsShown());

    // A new opening shows the table, and the button its word again.
    click(kPageX, kPageY);
    openFromMenu();
    EXPECT_FALSE(dialog().statisticsShown());
    EXPECT_TRUE(showsWord(context(), page, true));
}

TEST_F(RecordsDialogTest, TheKeysReachThePageButtonAndEnterPressesTheButtonWithTheRing) {
    openFromMenu();
    // Opens on Close: Enter closes.
    type(kEnter, 0);
    EXPECT_EQ(current(), velmora::kMainMenuSlot);

    openFromMenu();
    type(kTabKey, 0);
    ASSERT_EQ(dialog().focusedControl(), dialog().pageButton());
    type(kEnter, 0);
    EXPECT_EQ(current(), velmora::kRecordsSlot) << "Enter pressed the button with the ring";
    EXPECT_TRUE(dialog().statisticsShown());
    EXPECT_EQ(dialog().focusedControl(), dialog().pageButton()) << "the ring stays";
    type(kSpace, 0);
    EXPECT_FALSE(dialog().statisticsShown());
    // Escape still closes from the button.
    type(kEscape, 0);
    EXPECT_EQ(current(), velmora::kMainMenuSlot);
}

TEST_F(RecordsDialogTest, CloseGoesBackToTheMenu) {
    openFromMenu();
    click(kCloseX, kCloseY);
    EXPECT_EQ(current(), velmora::kMainMenuSlot);
    // The dialog just closed is remembered as the previous one, which confirms that the menu was
    // reached from here.
    EXPECT_EQ(previous(), velmora::kRecordsSlot);
}

}  // namespace
}  // namespace dialog_test
