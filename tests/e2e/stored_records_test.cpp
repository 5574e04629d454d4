// Records and a name from a hand-edited settings file, shown by the real
// dialogs with the game's own font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "framework/components/component.h"
#include "framework/core/qf_string.h"
#include "framework/images/bitmap_font.h"
#include "game/common/game_context.h"
#include "game/dialogs/records_dialog.h"
#include "game/persistence/records_table.h"
#include "game/persistence/player_name.h"
#include "game/dialogs/dialog_switch.h"

namespace {

constexpr int kRecordsX = 320, kRecordsY = 281;
// What a name cell leaves for the text: its width, less the margins and
// the two pixels the font keeps free.
constexpr int kNameRoom = 248 - 2 * 5 - 2;

using StoredRecordsTest = GameRunTest;

TEST_F(StoredRecordsTest, ANameTooWideForItsCellKeepsItsBeginning) {
    RecordsTable table;
    table.count = 2;
    table.entries[0].score = 5000;
    std::memset(table.entries[0].name, 'W', kRecordNameSize - 1);
    table.entries[1].score = 4000;
    std::strcpy(table.entries[1].name, "Bob");
    table.saveRecords(testStore());

    std::string shown[2];
    int width = 0;
    clickAt(3, kRecordsX, kRecordsY);
    platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
        if (platform.presentCount() != 5) return;
        velmora::GameContext& g = context();
        auto* dialog = context().dialogs->installedDialogAs<CRecordsDialog>(velmora::kRecordsSlot);
        for (int i = 0; i < 2; ++i) shown[i] = dialog->row(i).nameLabel->getText(QF_ATTR_TEXT);
        const QF_String text(shown[0].c_str());
        width = g.boardFont->measureText(&text, static_cast<int>(shown[0].size()));
    });
    EXPECT_EQ(runUntilClosedAt(6), 0);
    EXPECT_EQ(shown[0].substr(0, 5), "WWWWW");
    EXPECT_EQ(shown[0].substr(shown[0].size() - 3), "...");
    EXPECT_LE(width, kNameRoom);
    EXPECT_EQ(shown[1], "Bob") << "a name that fits stays whole";
}

}  // namespace

namespace {

constexpr int kOptionsX = 320, kOptionsY = 241;
constexpr int kPlayerNameX = 235, kPlayerNameY = 248;
using NameTypingTest = GameRunTest;

// The entry scrolls past its width; the stored value's 63 bytes bound it.
TEST_F(NameTypingTest, TypingOrPastingPastTheBoxKeepsWhatTheValueHolds) {
    clickAt(3, kOptionsX, kOptionsY);
    clickAt(5, kPlayerNameX, kPlayerNameY);
    // Held down: key-downs repeat; a paste: characters with no keys at all.
    for (int i = 0; i < 60; ++i) platform.postAtFrame(7, message(MessageKind::KeyDown, 0, 0, 'W'));
    for (int i = 0; i < 100; ++i) platform.postAtFrame(7, message(MessageKind::Char, 0, 0, 'W'));
    platform.postAtFrame(7, message(MessageKind::KeyUp, 0, 0, 'W'));
    platform.postAtFrame(8, message(MessageKind::KeyDown, 0, 0, 13));
    EXPECT_EQ(runUntilClosedAt(10), 0);
    char name[256] = {};
    velmora::readPlayerName(name, sizeof name, testStore());
    EXPECT_EQ(std::string(name), std::string(63, 'W'));
}

}  // namespace
