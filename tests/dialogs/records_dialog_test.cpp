// The records dialog: the default table of a first run, the newest entry
// highlighted once, entries that are not shown, and the way back.
#include <gtest/gtest.h>

#include "game/dialogs/records_dialog.h"
#include "game/persistence/records_table.h"
#include "game/persistence/records_info.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

// The column's top-left corner on the screen (dialog at 80, 30), the row
// height, and a point inside the rank, name and score cells of a row.
constexpr int kColumnX = 121, kColumnY = 61, kRowHeight = 26;
constexpr int kRankX = kColumnX + 2, kNameX = kColumnX + 100, kScoreX = kColumnX + 350;

struct RowColours {
    std::uint32_t sides, name;
};
constexpr RowColours kStyles[] = {
    {0x2A8026, 0x266F80},  // even rows
    {0x14A00E, 0x0E839F},  // odd rows
    {0x9A7D0B, 0x0C9C1D},  // the newest entry
};

class RecordsDialogTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        velmora::installDialog(velmora::kRecordsSlot, new CRecordsDialog(80, 30, 480, 420));
        fillEmptySlots();
    }
    CRecordsDialog& dialog() {
        return *velmora::installedDialogAs<CRecordsDialog>(velmora::kRecordsSlot);
    }
    void openFromMenu() {
        velmora::openDialog(velmora::kMainMenuSlot);
        velmora::openDialog(velmora::kRecordsSlot);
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
    RecordsTable stored() {
        RecordsTable table;
        EXPECT_TRUE(velmora::readRecordsInfo(table));
        return table;
    }
};

TEST_F(RecordsDialogTest, AFirstRunShowsTheDefaultTableStripedAndSavesIt) {
    openFromMenu();
    for (int i = 0; i < kRecordCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog().row(i).rank, i + 1);
        EXPECT_EQ(dialog().row(i).name, "Player");
        EXPECT_EQ(dialog().row(i).score, 1200 - 100 * i);
        EXPECT_EQ(styleShown(i), i % 2);
    }
    const RecordsTable table = stored();
    EXPECT_EQ(table.count, kRecordCount);
    EXPECT_EQ(table.newest, -1);
    EXPECT_EQ(table.entries[11].score, 100);
}

TEST_F(RecordsDialogTest, TheNewestEntryIsHighlightedOnceThenStriped) {
    RecordsTable table;
    table.loadRecords();
    ASSERT_TRUE(table.insertRecord(1150, "Ann"));
    table.saveRecords();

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
    table.saveRecords();

    openFromMenu();
    EXPECT_EQ(dialog().row(0).name, "Ann");
    EXPECT_EQ(dialog().row(2).score, 100);
    EXPECT_EQ(dialog().row(3).rank, 0) << "never set";
    EXPECT_EQ(styleShown(2), 0);
    EXPECT_EQ(styleShown(3), -1) << "the dark board shows through";
}

TEST_F(RecordsDialogTest, CloseGoesBackToTheMenu) {
    openFromMenu();
    click(250, 405);
    EXPECT_EQ(current(), velmora::kMainMenuSlot);
    EXPECT_EQ(previous(), velmora::kRecordsSlot);
}

}  // namespace
}  // namespace dialog_test
