// The high-score table's rules: where a score goes, how a short or missing
// stored table is topped up with the default entries, and what becomes of a
// table someone edited by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/platform/utf8.h"
#include "game/persistence/records_table.h"
#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"
#include "game/persistence/records_info.h"
#include "persistence/temp_store.h"

namespace {

// A new, empty store on each call, so what comes back is the default table and no test sees
// another's scores.
RecordsTable defaults() {
    TempStore t;
    RecordsTable table;
    table.loadRecords(t.store());
    return table;
}

// Takes the first count entries only, so comparing the result checks the count as well.
std::vector<int> scores(const RecordsTable& t) {
    std::vector<int> out;
    for (int i = 0; i < t.count; ++i) out.push_back(t.entries[i].score);
    return out;
}

TEST(RecordsTable, FirstRunGivesTwelveDefaultEntries) {
    const RecordsTable t = defaults();
    EXPECT_EQ(t.count, 12);
    // newest is the index of the entry last inserted; -1 says there is none to point out.
    EXPECT_EQ(t.newest, -1);
    EXPECT_EQ(scores(t),
              (std::vector<int>{1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
    for (const RecordEntry& e : t.entries) EXPECT_STREQ(e.name, "Player");
}

TEST(RecordsTable, InsertionIntoTheDefaultTable) {
    // Each case starts from the defaults 1200 down to 100. A score that gets in pushes out the
    // lowest entry, so 200 becomes the last; 101 takes the last place itself. 100 only equals the
    // last entry, would go below it and so stays out.
    struct Case {
        int score;
        bool entered;
        int position;
        int last;  // score of the twelfth entry afterwards
    } cases[] = {
        {1150, true, 1, 200},
        {5000, true, 0, 200},
        // An equal score goes below.
        {1200, true, 1, 200},
        {101, true, 11, 101},
        {100, false, -1, 100},
        {0, false, -1, 100},
        {-5, false, -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        RecordsTable t = defaults();
        EXPECT_EQ(t.insertRecord(c.score, "Ann"), c.entered);
        // A refused score must leave newest at -1, not at the place it was compared with.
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
    // The table runs 0, then 30 0, then 30 10 0. The second 30 goes below the first, which puts it
    // at index 1, and its hundred letters are cut to 63 to leave room for the terminator.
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
    // Stores the two entries alone. saveRecords() and loadRecords() are left out here so that the
    // short table reaches the store as it is.
    ASSERT_TRUE(velmora::writeRecordsInfo(stored, t.store()));

    RecordsTable table;
    table.loadRecords(t.store());
    EXPECT_EQ(table.count, 12);
    // The stored newest pointed at Bob. Once defaults are mixed in the table no longer marks an
    // entry as new.
    EXPECT_EQ(table.newest, -1);
    // Two stored entries leave room for ten defaults, and the ten best are taken, 1200 down to
    // 300. Bob's 50 stays in last place although the defaults 200 and 100 are higher: stored
    // entries are not given up for defaults.
    EXPECT_EQ(scores(table),
              (std::vector<int>{1200, 1100, 1050, 1000, 900, 800, 700, 600, 500, 400, 300, 50}));
    EXPECT_STREQ(table.entries[2].name, "Ann");
    EXPECT_STREQ(table.entries[11].name, "Bob");
}

TEST(RecordsTable, FullStoredTableKeepsItsNewest) {
    TempStore t;
    RecordsTable stored = defaults();
    stored.insertRecord(1150, "Ann");
    // The table already has twelve entries, so nothing is topped up on loading and the newest mark
    // survives, unlike with a short table.
    stored.saveRecords(t.store());
    RecordsTable table;
    table.loadRecords(t.store());
    EXPECT_EQ(table.newest, 1);
    EXPECT_STREQ(table.entries[1].name, "Ann");
}

TEST(RecordsTable, BadStoredTablesAreClampedOrReplaced) {
    // The second and third cases are completed below by their index, so their places in this list
    // must be kept. The first one's count is -5, which is read as no entries, so the 2000 that
    // follows it never shows.
    struct Case {
        const char* what;
        std::string form;
        std::vector<int> expected;
    } cases[] = {
        {"negative count",
         "hex:fb,ff,ff,ff,00,00,00,00,d0,07,00,00",
         {1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {"count above 12 keeps twelve stored entries", "", {}},  // filled in below
        {"larger than 824 bytes",
         "",  // filled in below
         {1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {"four bytes: count 1, entry of zeros",
         "hex:01,00,00,00",
         {1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 0}},
    };
    // 825 bytes of "00," need commas between them.
    std::string big;
    // The first byte goes without a comma. 825 is one more than the 824 bytes of a whole table,
    // which are 8 for the head and 12 entries of 68.
    for (int i = 0; i < 825; ++i) big += i ? ",00" : "00";
    cases[2].form = "hex:" + big;
    RecordsTable full;
    // The count claims far more than the twelve entries there are. Their scores run from 900 down
    // to 889, a range the defaults don't follow, so an added default would be noticed.
    full.count = 99;
    for (int i = 0; i < 12; ++i) full.entries[i].score = 900 - i;
    std::uint8_t bytes[velmora::kRecordsInfoSize];
    velmora::encodeRecordsInfo(full, bytes);
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    for (std::uint8_t b : bytes) {
        if (!hex.empty()) hex += ',';
        // High digit first: the byte 0x84 becomes "84".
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
        // With four bytes stored, the one claimed entry has nothing behind it and reads as score
        // 0. Eleven defaults, 1200 to 200, are put above it.
        EXPECT_EQ(scores(table), c.expected);
    }
}

// A "Records Info" value byte by byte, as a hand-edited hive may hold it:
// each name is up to 64 raw bytes, zeros included, padded with zeros.
struct RawEntry {
    std::int32_t score;
    std::string name;
};

// Lays the value out by hand, so that it can hold what encodeRecordsInfo() might not produce. The
// count is written as claimed, whatever the number of entries passed; entries past the twelfth are
// dropped.
std::vector<std::uint8_t> rawTable(std::int32_t count, std::int32_t newest,
                                   const std::vector<RawEntry>& entries) {
    std::vector<std::uint8_t> bytes(velmora::kRecordsInfoSize, 0);
    velmora::storeI32(bytes.data(), count);
    velmora::storeI32(bytes.data() + 4, newest);
    for (std::size_t i = 0; i < entries.size() && i < std::size_t(kRecordCount); ++i) {
        // The count and the newest index take 8 bytes, an entry 68: the score in 4 and the name in
        // 64. Entry 2 starts at 8 + 136 = 144 and its name at 148.
        std::uint8_t* entry = bytes.data() + 8 + 68 * i;
        velmora::storeI32(entry, entries[i].score);
        // A longer name would run into the next entry's score. One of exactly 64 bytes fills the
        // field and leaves no terminator, which is a case the tests want.
        std::memcpy(entry + 4, entries[i].name.data(),
                    std::min<std::size_t>(entries[i].name.size(), 64));
    }
    return bytes;
}

// Sets the bytes directly under the game's key, past the table's own encoding.
void storeRaw(TempStore& t, const char* value, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(velmora::openGameKey(t.store())->set(value, velmora::kRegBinary, bytes.data(),
                                                     bytes.size()));
}

// Returns the bytes as stored, without decoding. A value that can't be read gives an empty vector,
// which differs from the filled ones the tests compare with.
std::vector<std::uint8_t> queryRaw(TempStore& t, const char* value) {
    std::vector<std::uint8_t> bytes(4096);
    std::size_t size = 0;
    if (velmora::openGameKey(t.store())->query(value, bytes.data(), bytes.size(), nullptr, &size) !=
        velmora::QueryResult::Ok) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

// What the dialog and the insertion rely on: twelve entries, highest first,
// each name terminated within its 64 bytes and printable.
void expectSafe(const RecordsTable& t) {
    EXPECT_EQ(t.count, 12);
    EXPECT_GE(t.newest, -1);
    // newest is used as an index into the entries, so it must lie below the count.
    EXPECT_LT(t.newest, t.count);
    for (int i = 0; i < t.count; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_GE(t.entries[i - 1].score, t.entries[i].score);
        }
        // strnlen() stops at the end of the field even when the terminator is missing.
        const std::size_t length = strnlen(t.entries[i].name, kRecordNameSize);
        // An ASSERT, because the checks below read the name by this length and would make no sense
        // for an unterminated one.
        ASSERT_LT(length, std::size_t(kRecordNameSize));
        const char* name = t.entries[i].name;
        EXPECT_TRUE(qf::utf8::isValid(name, length));
        for (std::size_t k = 0; k < length;) {
            std::uint32_t code = 0;
            // next() gives the character at k and its length in bytes, so the loop goes from
            // character to character and not byte by byte.
            const std::size_t n = qf::utf8::next(name, length, k, code);
            EXPECT_TRUE(qf::utf8::isPrintable(code)) << "character " << code << " at " << k;
            k += n;
        }
    }
}

TEST(RecordsTable, HostileStoredNamesAreCutAndPrintable) {
    std::string ascii;
    // The 63 characters from the space on, as many as a name can hold, so this one must come
    // through whole.
    for (char c = 32; c < 32 + 63; ++c) ascii += c;
    // Bytes that aren't UTF-8 are read as Latin-1, so 0xFC becomes C3 BC. A name that is good
    // UTF-8 up to a letter cut off at its end just loses that piece, while a lone C3 after plain
    // letters is read as Latin-1 again. The name with text after its terminator gives its length,
    // 9, because a plain literal would end at the zero byte.
    struct Case {
        const char* what;
        std::string stored;
        std::string shown;
    } cases[] = {
        {"64 bytes without terminator", std::string(64, 'A'), std::string(63, 'A')},
        {"64 unprintable bytes", std::string(64, '\x01'), std::string(63, '?')},
        {"control characters", "a\tb\nc\x1b[0m\r", "a?b?c?[0m?"},
        {"delete and the C1 controls", "x\x7fy\x80z\x9f", "x?y?z?"},
        {"Latin-1 letters read as UTF-8", "J\xfcrgen \xe9", "J\xc3\xbcrgen \xc3\xa9"},
        {"UTF-8 letter", "Jos\xc3\xa9", "Jos\xc3\xa9"},
        {"UTF-8 beyond Latin-1", "\xd0\x98\xd1\x8f \xe2\x82\xac", "\xd0\x98\xd1\x8f \xe2\x82\xac"},
        {"UTF-8 cut short", "\xc3\xa9\xc3", "\xc3\xa9"},
        {"one lone byte reads as Latin-1", "ab\xc3", "ab\xc3\x83"},
        {"text after the terminator",
         std::string("Ann\0\x01\x02"
                     "Bob",
                     9),
         "Ann"},
        {"printable ASCII stays", ascii, ascii},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        // 5000 beats the best default, so the stored name is always found in entry 0 and the
        // defaults follow from entry 1.
        storeRaw(t, "Records Info", rawTable(1, 0, {{5000, c.stored}}));
        RecordsTable table;
        table.loadRecords(t.store());
        expectSafe(table);
        EXPECT_EQ(table.entries[0].score, 5000);
        EXPECT_EQ(std::string(table.entries[0].name), c.shown);
        EXPECT_STREQ(table.entries[1].name, "Player");
    }
}

TEST(RecordsTable, StoredEntriesAreSortedAndNewestFollows) {
    // Written as a subtraction because 2147483648 by itself does not fit an int.
    constexpr std::int32_t kMin = -2147483647 - 1;
    // In the first case newest is 0, the entry of score 100, which sorts to place 11, and the
    // index follows it there. Equal scores keep their stored order: stored entry 4 is the third of
    // the fives, behind six sevens, so it ends at 6 + 2 = 8. An index outside the entries becomes
    // -1.
    struct Case {
        const char* what;
        std::int32_t count, newest;
        std::vector<std::int32_t> scores;  // entry i is named "s<i>"
        std::vector<int> order;            // stored index of each loaded entry, -1 a default
        std::int32_t loadedNewest;
    } cases[] = {
        {"out of order",
         12,
         0,
         {100, 1200, 500, 900, 300, 1100, 700, 200, 1000, 400, 800, 600},
         {1, 5, 8, 3, 10, 6, 11, 2, 9, 4, 7, 0},
         11},
        {"negative in the middle no longer hides the rest",
         12,
         3,
         {900, 800, -5, 700, 600, 500, 400, 300, 200, 100, 50, 10},
         {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2},
         2},
        {"equal scores keep their stored order",
         12,
         4,
         {5, 7, 5, 7, 5, 7, 5, 7, 5, 7, 5, 7},
         {1, 3, 5, 7, 9, 11, 0, 2, 4, 6, 8, 10},
         8},
        {"extreme scores",
         12,
         0,
         {kMin, 2147483647, 0, -1, 1, 2, 3, 4, 5, 6, 7, 8},
         {1, 11, 10, 9, 8, 7, 6, 5, 4, 2, 3, 0},
         11},
        {"already sorted",
         12,
         5,
         {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         5},
        {"newest past the entries",
         12,
         12,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
         -1},
        {"count above 12",
         99,
         40,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
         -1},
        // Topped up after sorting: the 300 entry is shown above the negative.
        {"short table with a negative in the middle",
         3,
         1,
         {500, -5, 300},
         {-1, -1, -1, -1, -1, -1, -1, 0, -1, -1, 2, 1},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RawEntry> stored;
        // The name carries the stored index, so the loaded order can be told even among equal
        // scores.
        for (std::size_t i = 0; i < c.scores.size(); ++i)
            stored.push_back({c.scores[i], "s" + std::to_string(i)});
        TempStore t;
        storeRaw(t, "Records Info", rawTable(c.count, c.newest, stored));
        RecordsTable table;
        table.loadRecords(t.store());
        expectSafe(table);
        std::vector<int> order;
        // Turns "s7" back into 7 and a default into -1. In the short table the stored 500 comes
        // out ahead of the default 500, so an equal default goes below a stored entry.
        for (int i = 0; i < table.count; ++i) {
            const std::string name = table.entries[i].name;
            order.push_back(name == "Player" ? -1 : std::stoi(name.substr(1)));
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(table.newest, c.loadedNewest);
    }
}

TEST(RecordsTable, HostileTableLeavesTheOtherValuesAlone) {
    // Three neighbours of the table under the same key, filled with bytes that are easy to tell
    // from zeros or defaults.
    std::vector<std::uint8_t> options = {40, 0, 0, 0, 60, 0, 0, 0, 0, 1, 7, 9};
    std::vector<std::uint8_t> name(64, 0);
    std::memcpy(name.data(), "Eve\x01", 4);  // unprintable, but only cleaned when read
    std::vector<std::uint8_t> data(536);
    // The step of 7 goes through all 256 byte values before it repeats, so shifted or partly
    // overwritten data would not compare equal.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + 3);
    std::vector<RawEntry> hostile;
    // Scores are 0, 300, 600 and 900 at every third place and negative between them, so the table
    // is out of order. Each name is 64 bytes with no terminator and not valid UTF-8.
    for (int i = 0; i < 12; ++i)
        hostile.push_back({i % 3 ? -i : 100 * i, std::string(64, char(0x80 + i))});

    TempStore t;
    storeRaw(t, "Options", options);
    storeRaw(t, "Player Name", name);
    storeRaw(t, "Data", data);
    storeRaw(t, "Records Info", rawTable(12, 11, hostile));

    // A game's end: load, insert, save.
    RecordsTable table;
    table.loadRecords(t.store());
    // After sorting the table starts 900, 600, 300, so 450 goes to index 2 and the lowest entry,
    // -11, falls out. newest now points at Ann instead of the stored entry 11.
    EXPECT_TRUE(table.insertRecord(450, "Ann"));
    table.saveRecords(t.store());

    // Compared as raw bytes: even the unprintable one in the player name must still be there.
    EXPECT_EQ(queryRaw(t, "Options"), options);
    EXPECT_EQ(queryRaw(t, "Player Name"), name);
    EXPECT_EQ(queryRaw(t, "Data"), data);
    // What was written back is the cleaned table, and reads back as it is.
    RecordsTable again;
    again.loadRecords(t.store());
    expectSafe(again);
    // Loading the cleaned table changes nothing more, neither the order nor the newest index.
    EXPECT_EQ(scores(again), scores(table));
    EXPECT_EQ(again.newest, table.newest);
    EXPECT_STREQ(again.entries[table.newest].name, "Ann");
}

}  // namespace
