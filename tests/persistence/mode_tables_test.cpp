// The remembered mode choice and a records table per mode: their stored
// forms, and damaged values that fall back to defaults while the other
// tables stay as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/persistence/mode_choice.h"
#include "game/persistence/records_info.h"
#include "game/persistence/records_table.h"
#include "persistence/temp_store.h"

using namespace velmora;

namespace {

// Ends in a line break so that a test can append its value line directly.
const std::string kKey = "[Software\\\\Orvane Studios\\\\Velmora]\n";

// A table whose entries are (score, name) pairs, already in order.
RecordsTable tableOf(std::initializer_list<std::pair<int, const char*>> entries) {
    // The entries are taken as given, neither sorted nor checked against the table's room, so
    // callers pass few and in order.
    RecordsTable t;
    for (const auto& [score, name] : entries) {
        t.entries[t.count].score = score;
        // Copies at most kRecordNameSize - 1 bytes and pads a shorter name with zeros.
        std::strncpy(t.entries[t.count].name, name, kRecordNameSize - 1);
        ++t.count;
    }
    return t;
}

// No separator is added, so the part brings its own comma. repeated("00,", n) + "00" therefore
// spells n + 1 bytes.
std::string repeated(const std::string& part, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += part;
    return out;
}

TEST(ModeChoice, StoredAsFourLittleEndianBytesAndReadBack) {
    TempStore t;
    EXPECT_EQ(readModeChoice(t.store()), GameMode::Untimed) << "a newcomer's game";
    // The second argument is what a caller wants back when nothing is stored; without it the
    // answer is Untimed.
    EXPECT_EQ(readModeChoice(t.store(), kFirstGameMode), GameMode::HiddenPieces) << "asked for";
    for (GameMode mode :
         {GameMode::Timed, GameMode::Untimed, GameMode::HiddenPieces, GameMode::Power}) {
        ASSERT_TRUE(writeModeChoice(mode, t.store()));
        EXPECT_EQ(readModeChoice(t.store()), mode);
    }
    ASSERT_TRUE(writeModeChoice(GameMode::Timed, t.store()));
    // Timed is number 1, stored with its lowest byte first.
    EXPECT_NE(t.readHive().find("\"Chosen Mode\"=hex:01,00,00,00\n"), std::string::npos);
    // 4 is one past the last mode. The write is refused and the Timed choice stored before must
    // survive it.
    EXPECT_FALSE(writeModeChoice(modeOfNumber(4), t.store()));
    EXPECT_EQ(readModeChoice(t.store()), GameMode::Timed) << "no mode is never written";
}

// A choice counts only as a binary value of exactly four bytes holding 0 to 3. Each form breaks at
// least one of these rules; the dword holds a valid 1 and fails by its type alone.
TEST(ModeChoice, AValueThatIsNoModeGivesTheDefault) {
    const char* forms[] = {
        "hex:01",              // short
        "hex:01,00,00,00,00",  // long
        "hex:04,00,00,00",     // past the modes
        "hex:ff,ff,ff,ff",     // negative
        "\"1\"",               // a string
        "dword:00000001",      // another type
        "hex:00,00,00,80",     // the lowest number
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        TempStore t;
        t.writeHive(kKey + "\"Chosen Mode\"=" + form + "\n");
        EXPECT_EQ(readModeChoice(t.store()), kDefaultModeChoice);
    }
}

TEST(ModeTables, EachModeKeepsItsOwnTableUnderItsOwnName) {
    TempStore t;
    const char* names[] = {"Ann", "Bob", "Cy"};
    for (int mode = 0; mode < 3; ++mode) {
        RecordsTable table;
        table.loadRecords(t.store(), mode);
        // The loaded table is full of defaults, the best of them 1200, so a score from 5000 up
        // goes to the top.
        ASSERT_TRUE(table.insertRecord(5000 + mode, names[mode]));
        table.saveRecords(t.store(), mode);
    }
    // Read back only after all three are written: if modes shared a value, the last one saved,
    // 5002 by "Cy", would show up for the others. A neighbour's score would also push 1200 out of
    // second place.
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        RecordsTable table;
        table.loadRecords(t.store(), mode);
        EXPECT_EQ(table.entries[0].score, 5000 + mode);
        EXPECT_STREQ(table.entries[0].name, names[mode]);
        EXPECT_EQ(table.entries[1].score, 1200) << "one entry each, the rest defaults";
    }
    const std::string hive = t.readHive();
    for (const char* name :
         {"\"Relaxed Records\"=hex:", "\"Timed Records\"=hex:", "\"Records Info\"=hex:"}) {
        EXPECT_NE(hive.find(name), std::string::npos) << name;
    }
    EXPECT_STREQ(recordsValueName(velmora::modeNumber(GameMode::HiddenPieces)), "Records Info");
    // A number that is no mode falls back to the hidden-piece table's name.
    EXPECT_STREQ(recordsValueName(7), "Records Info") << "no mode: the old table's name";
}

TEST(ModeTables, AnOldFilesTableIsTheHiddenPieceTable) {
    TempStore t;
    // The value is encoded and written as text here, not through saveRecords(), so the test fixes
    // the stored name "Records Info" independently of how modes are mapped to names.
    std::uint8_t bytes[kRecordsInfoSize];
    encodeRecordsInfo(tableOf({{9000, "Old"}}), bytes);
    std::string hex;
    for (std::uint8_t b : bytes) {
        // Room for a comma, two digits and the terminator.
        char two[4];
        std::snprintf(two, sizeof two, "%s%02x", hex.empty() ? "" : ",", b);
        hex += two;
    }
    t.writeHive(kKey + "\"Records Info\"=hex:" + hex + "\n");
    RecordsTable hidden, relaxed, timed;
    hidden.loadRecords(t.store(), velmora::modeNumber(GameMode::HiddenPieces));
    relaxed.loadRecords(t.store(), velmora::modeNumber(GameMode::Untimed));
    timed.loadRecords(t.store(), velmora::modeNumber(GameMode::Timed));
    EXPECT_STREQ(hidden.entries[0].name, "Old");
    EXPECT_EQ(relaxed.entries[0].score, 1200) << "the new modes start with the defaults";
    EXPECT_EQ(timed.entries[0].score, 1200);
}

// A damaged table reads as what it still holds (or the defaults) and is
// written back alone: the tables of the other modes keep their bytes.
TEST(ModeTables, ADamagedTableLeavesTheOthersAlone) {
    // An empty form stands for removing the value altogether.
    struct Case {
        const char* what;
        std::string form;
        // 1200 where defaults fill the table up. It is 0 for the count past twelve: the claimed
        // count already makes the table full, so no defaults are added and its entries are zeros.
        int firstScore;  // what its mode shows first
    } cases[] = {
        {"missing", "", 1200},
        {"short", "hex:01,00,00,00,ff,ff,ff,ff,64,00,00,00,41", 1200},
        // Twelve entries claimed, none given: nothing to show, as for the old table.
        {"a count past twelve", "hex:ff,00,00,00,05,00,00,00", 0},
        {"a string", "\"not a table\"", 1200},
        {"too long", "hex:" + repeated("00,", kRecordsInfoSize) + "00", 1200},
    };
    for (const Case& c : cases) {
        // Damages each of the three tables in turn, to catch a mix-up that shows for one mode
        // only.
        for (int damaged = 0; damaged < 3; ++damaged) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(damaged));
            TempStore t;
            // Saved with a single entry, not topped up. That makes a stray rewrite visible, since
            // loading and saving a table would leave it with twelve entries.
            for (int mode = 0; mode < 3; ++mode)
                tableOf({{7000 + mode, "Kept"}}).saveRecords(t.store(), mode);
            std::string hive = t.readHive();
            // The quotes and the equals sign tie the match to the value's own line.
            const std::string name = std::string("\"") + recordsValueName(damaged) + "\"=";
            const std::size_t at = hive.find(name);
            ASSERT_NE(at, std::string::npos);
            const std::size_t end = hive.find('\n', at);
            // The line break at end is not replaced, so the next value keeps its own line; a
            // removed value leaves an empty one.
            hive.replace(at, end - at, c.form.empty() ? std::string() : name + c.form);
            t.writeHive(hive);

            RecordsTable table;
            table.loadRecords(t.store(), damaged);
            EXPECT_EQ(table.entries[0].score, c.firstScore);
            // Saving after the load is what a game's end does, and the moment at which another
            // mode's table could be overwritten.
            table.saveRecords(t.store(), damaged);
            for (int mode = 0; mode < 3; ++mode) {
                if (mode == damaged) continue;
                RecordsTable other;
                // Reads the stored form as it is. loadRecords() would add defaults and hide
                // whether there is still one entry.
                ASSERT_TRUE(readRecordsInfo(other, t.store(), mode));
                EXPECT_EQ(other.count, 1);
                EXPECT_EQ(other.entries[0].score, 7000 + mode);
            }
        }
    }
}

}  // namespace
