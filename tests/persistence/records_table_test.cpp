// The high-score table's rules: where a score goes, and how a short or
// missing stored table is topped up with the default entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/dialogs/records_table.h"
#include "game/persistence/records_info.h"
#include "persistence/temp_store.h"

namespace {

RecordsTable defaults() {
    TempStore t;
    RecordsTable table;
    table.loadRecords(t.store());
    return table;
}

std::vector<int> scores(const RecordsTable& t) {
    std::vector<int> out;
    for (int i = 0; i < t.count; ++i) out.push_back(t.entries[i].score);
    return out;
}

TEST(RecordsTable, FirstRunGivesTwelveDefaultEntries) {
    const RecordsTable t = defaults();
    EXPECT_EQ(t.count, 12);
    EXPECT_EQ(t.newest, -1);
    EXPECT_EQ(scores(t), (std::vector<int>{1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
    for (const RecordEntry& e : t.entries) EXPECT_STREQ(e.name, "Player");
}

TEST(RecordsTable, InsertionIntoTheDefaultTable) {
    struct Case {
        int score;
        bool entered;
        int position;
        int last;  // score of the twelfth entry afterwards
    } cases[] = {
        {1150, true, 1, 200},
        {5000, true, 0, 200},
        {1200, true, 1, 200},  // an equal score goes below
        {101, true, 11, 101},
        {100, false, -1, 100},
        {0, false, -1, 100},
        {-5, false, -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        RecordsTable t = defaults();
        EXPECT_EQ(t.insertRecord(c.score, "Ann"), c.entered);
        EXPECT_EQ(t.newest, c.position);
        EXPECT_EQ(t.count, 12);
        EXPECT_EQ(t.entries[11].score, c.last);
        if (c.entered) {
            EXPECT_EQ(t.entries[c.position].score, c.score);
            EXPECT_STREQ(t.entries[c.position].name, "Ann");
        }
    }
}

TEST(RecordsTable, InsertionKeepsOrderAndCutsNames) {
    RecordsTable t;
    EXPECT_TRUE(t.insertRecord(0, ""));  // an empty table takes anything
    EXPECT_TRUE(t.insertRecord(30, "a"));
    EXPECT_TRUE(t.insertRecord(10, "b"));
    EXPECT_TRUE(t.insertRecord(30, std::string(100, 'c').c_str()));
    EXPECT_EQ(scores(t), (std::vector<int>{30, 30, 10, 0}));
    EXPECT_EQ(t.newest, 1);
    EXPECT_EQ(std::string(t.entries[1].name), std::string(63, 'c'));
}

TEST(RecordsTable, ShortStoredTableIsToppedUpInScoreOrder) {
    TempStore t;
    RecordsTable stored;
    stored.insertRecord(1050, "Ann");
    stored.insertRecord(50, "Bob");
    ASSERT_TRUE(velmora::writeRecordsInfo(stored, t.store()));

    RecordsTable table;
    table.loadRecords(t.store());
    EXPECT_EQ(table.count, 12);
    EXPECT_EQ(table.newest, -1);
    EXPECT_EQ(scores(table),
              (std::vector<int>{1200, 1100, 1050, 1000, 900, 800, 700, 600, 500, 400, 300, 50}));
    EXPECT_STREQ(table.entries[2].name, "Ann");
    EXPECT_STREQ(table.entries[11].name, "Bob");
}

TEST(RecordsTable, FullStoredTableKeepsItsNewest) {
    TempStore t;
    RecordsTable stored = defaults();
    stored.insertRecord(1150, "Ann");
    stored.saveRecords(t.store());
    RecordsTable table;
    table.loadRecords(t.store());
    EXPECT_EQ(table.newest, 1);
    EXPECT_STREQ(table.entries[1].name, "Ann");
}

TEST(RecordsTable, BadStoredTablesAreClampedOrReplaced) {
    struct Case {
        const char* what;
        std::string form;
        std::vector<int> expected;
    } cases[] = {
        {"negative count", "hex:fb,ff,ff,ff,00,00,00,00,d0,07,00,00",
         {1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {"count above 12 keeps twelve stored entries", "", {}},  // filled in below
        {"larger than 824 bytes", "",  // filled in below
         {1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {"four bytes: count 1, entry of zeros",
         "hex:01,00,00,00", {1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 0}},
    };
    // 825 bytes of "00," need commas between them.
    std::string big;
    for (int i = 0; i < 825; ++i) big += i ? ",00" : "00";
    cases[2].form = "hex:" + big;
    RecordsTable full;
    full.count = 99;
    for (int i = 0; i < 12; ++i) full.entries[i].score = 900 - i;
    std::uint8_t bytes[velmora::kRecordsInfoSize];
    velmora::encodeRecordsInfo(full, bytes);
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    for (std::uint8_t b : bytes) {
        if (!hex.empty()) hex += ',';
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    cases[1].form = "hex:" + hex;
    for (int i = 0; i < 12; ++i) cases[1].expected.push_back(900 - i);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        t.writeHive("[Software\\\\Orvane Studios\\\\Velmora]\n\"Records Info\"=" + c.form + "\n");
        RecordsTable table;
        table.loadRecords(t.store());
        EXPECT_EQ(scores(table), c.expected);
    }
}

}  // namespace
