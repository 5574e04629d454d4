// The statistics beside the records: counted in game by game, kept per
// mode, and damaged values read as empty and never written over.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/persistence/game_key.h"
#include "game/persistence/mode_statistics.h"
#include "game/persistence/records_info.h"
#include "game/persistence/records_table.h"
#include "persistence/temp_store.h"

using namespace velmora;

namespace {

// The section line of a hive file, to be followed by value lines. Four backslashes in the literal
// become two in the file, the escaped form of one.
const std::string kKey = "[Software\\\\Orvane Studios\\\\Velmora]\n";

// Counts one game in through a batch of its own. commit() stands first in the condition so that it
// runs even when the game was refused.
bool add(TempStore& t, const FinishedGame& game) {
    StoreBatch batch(t.store());
    const bool kept = addFinishedGame(game, batch);
    return batch.commit() && kept;
}

// Type and bytes are compared together, so a value rewritten with the same bytes under another
// type counts as changed.
struct StoredValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const StoredValue&) const = default;
};

// Reads the value raw, without decoding, so damaged ones can be compared as well. The buffer of
// 256 bytes is cut to the size that query() reports; the values in these tests are far shorter.
StoredValue stored(TempStore& t) {
    StoredValue v;
    v.bytes.resize(256);
    std::size_t size = 0;
    openGameKey(t.store())->query("Statistics", v.bytes.data(), v.bytes.size(), &v.type, &size);
    v.bytes.resize(size);
    return v;
}

// Gives the hive's text form of a binary value: the bytes 1 and 0 become "hex:01,00", and no bytes
// give "hex:".
std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    std::string out = "hex:";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char b[4];
        std::snprintf(b, sizeof b, "%02x", bytes[i]);
        out += (i ? "," : "") + std::string(b);
    }
    return out;
}

TEST(ModeStatistics, EachGameCountsInWithItsOwnModeOnly) {
    TempStore t;
    Statistics s;
    EXPECT_EQ(readStatistics(s, t.store()), StatisticsState::Missing);
    EXPECT_EQ(s, Statistics{});
    ASSERT_TRUE(add(t, {.mode = 3, .score = 900, .level = 2, .bestCascade = 3, .foodsEaten = 40}));
    ASSERT_TRUE(add(t, {.mode = 3, .score = 500, .level = 4, .bestCascade = 1, .foodsEaten = 25}));
    ASSERT_TRUE(add(t, {.mode = 1, .score = 70, .level = 1, .bestCascade = 0, .foodsEaten = 3}));
    ASSERT_EQ(readStatistics(s, t.store()), StatisticsState::Read);
    // Two games: the best score is 900 of 900 and 500, the highest level 4 of 2 and 4, the best
    // cascade 3 of 3 and 1, while the foods add up, 40 + 25 = 65.
    EXPECT_EQ(s[3], (ModeStatistics{2, 900, 4, 3, 65}));
    EXPECT_EQ(s[1], (ModeStatistics{1, 70, 1, 0, 3}));
    EXPECT_EQ(s[0], ModeStatistics{});
    EXPECT_EQ(s[2], ModeStatistics{});
    // Modes run from 0 to 3, so 4 is the first number past them.
    EXPECT_FALSE(add(t, {.mode = 4})) << "no such mode";
}

TEST(ModeStatistics, CountsStopAtTheLargestNumber) {
    TempStore t;
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    ASSERT_TRUE(add(t, {.mode = 0, .foodsEaten = kMax - 1}));
    // 2147483646 + 5 does not fit 32 bits, so the sum must stop at 2147483647. The game itself
    // still counts.
    ASSERT_TRUE(add(t, {.mode = 0, .foodsEaten = 5}));
    Statistics s;
    ASSERT_EQ(readStatistics(s, t.store()), StatisticsState::Read);
    EXPECT_EQ(s[0].foodsEaten, kMax);
    EXPECT_EQ(s[0].gamesPlayed, 2);
}

TEST(ModeStatistics, DamagedValuesReadAsEmptyAndAreLeftAsTheyAre) {
    // A well-formed value with one game in mode 0. The binary forms below differ from it by one
    // fault each, so a refusal can be put down to that fault.
    std::vector<std::uint8_t> good(kStatisticsSize, 0);
    good[0] = 1;
    std::vector<std::uint8_t> negative = good;
    negative[kStatisticsSize - 1] = 0x80;  // the last mode's foods below zero
    std::vector<std::uint8_t> shorter(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    // The last form is an empty value of the right type. It exists, so it has to read as Damaged
    // and not as Missing.
    const std::string forms[] = {
        hexOf(shorter), hexOf(longer), hexOf(negative), "\"80 bytes\"", "dword:00000001", "hex:",
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        TempStore t;
        const std::string line = "\"Statistics\"=" + form + "\n";
        t.writeHive(kKey + line);
        const StoredValue before = stored(t);
        Statistics s;
        EXPECT_EQ(readStatistics(s, t.store()), StatisticsState::Damaged);
        EXPECT_EQ(s, Statistics{});
        // A game's end still stores its records, and the damaged value stays.
        StoreBatch batch(t.store());
        // The refusal must not spoil the batch: the records written to it next are committed all
        // the same.
        EXPECT_FALSE(addFinishedGame({.mode = 0, .score = 10}, batch));
        RecordsTable table;
        table.loadRecords(t.store(), 0);
        table.insertRecord(5000, "Ann");
        writeRecordsInfo(table, batch, 0);
        ASSERT_TRUE(batch.commit());
        // Compares type and bytes with the state before the game.
        EXPECT_EQ(stored(t), before);
        RecordsTable back;
        ASSERT_TRUE(readRecordsInfo(back, t.store(), 0));
        EXPECT_EQ(back.entries[0].score, 5000);
    }
}

TEST(ModeStatistics, EncodedAsLittleEndianCountsInModeOrder) {
    Statistics s;
    // A mode takes 20 bytes, five counts of four, so mode 2 starts at byte 40. Its foods are the
    // fifth count, at 56: 0x01020304 is stored as 04 03 02 01, which puts 4 at byte 56 and 1 at
    // byte 59.
    s[2] = {1, 2, 3, 4, 0x01020304};
    std::uint8_t bytes[kStatisticsSize];
    encodeStatistics(s, bytes);
    EXPECT_EQ(bytes[40], 1);
    EXPECT_EQ(bytes[44], 2);
    EXPECT_EQ(bytes[56], 4);
    EXPECT_EQ(bytes[59], 1);
    Statistics back;
    ASSERT_TRUE(decodeStatistics(bytes, sizeof bytes, kRegBinary, back));
    EXPECT_EQ(back, s);
}

}  // namespace
