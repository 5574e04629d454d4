// The stored values: exact layouts, short and oversized values, names
// without terminator and the affiliate link.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/persistence/game_key.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/persistence/records_info.h"
#include "persistence/temp_store.h"

using namespace velmora;

namespace {

// Fixes the stored bytes of the options, player name, affiliate identifier and records table, and
// what a read makes of a wrong length, range or character. Here hex turns bytes into the hive's
// form, so 10 and 0 become 0a,00; storeBinary and storeValue put such a value into a fresh hive
// for the read functions to take apart. Tests of writing search the hive's text instead. The
// records tests skip the disk and pass the bytes of encodeRecordsInfo straight to
// decodeRecordsInfo.
std::string hex(const std::vector<std::uint8_t>& data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i) out += ',';
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Replaces the whole hive with one key and one value. The form goes in as it stands, so the caller
// supplies the quotes and escapes of a string or the "hex:" of a binary value.
void storeValue(TempStore& t, const char* name, const std::string& form) {
    t.writeHive(std::string("[Software\\\\Orvane Studios\\\\Velmora]\n\"") + name + "\"=" + form +
                "\n");
}

void storeBinary(TempStore& t, const char* name, const std::vector<std::uint8_t>& data) {
    storeValue(t, name, "hex:" + hex(data));
}

TEST(OptionsValue, LayoutIsTwelveLittleEndianBytes) {
    TempStore t;
    OptionsRecord r;
    // The bytes all differ, so a wrong order would show: 0x01020304 is stored as 04,03,02,01 and
    // -2 as fe,ff,ff,ff. Neither the negative volume nor the 7 is corrected on writing; ranges are
    // applied on reading.
    r.musicVolume = 0x01020304;
    r.soundVolume = -2;
    r.showHelp = 0;
    r.fullScreen = 7;
    r.reserved[0] = 0xaa;
    r.reserved[1] = 0xbb;
    ASSERT_TRUE(writeOptions(r, t.store()));
    EXPECT_NE(t.readHive().find("\"Options\"=hex:04,03,02,01,fe,ff,ff,ff,00,07,aa,bb\n"),
              std::string::npos);
}

TEST(OptionsValue, StoredLengthDecidesWhatIsRead) {
    // Music 10, sound 20, help 0, full screen 0 and two reserved bytes; each of the four differs
    // from its preset, so the cases show how far a read got.
    const std::vector<std::uint8_t> full = {10, 0, 0, 0, 20, 0, 0, 0, 0, 0, 9, 9};
    struct Case {
        std::size_t length;
        bool ok;
        int music, sound, help, fullScreen;
    } cases[] = {
        {0, true, 50, 50, 1, 1},     {1, true, 10, 50, 1, 1},
        {5, true, 10, 20, 1, 1},  // 50 with its low byte replaced
        {8, true, 10, 20, 1, 1},     {9, true, 10, 20, 0, 1},
        {12, true, 10, 20, 0, 0},    {13, false, 50, 50, 1, 1},
        {4096, false, 50, 50, 1, 1},
    };
    // A short value overlays the presets from the front. One byte turns the 50 (32,00,00,00) into
    // 10, five also reach the low byte of the sound, nine reach the help flag. More than twelve
    // bytes are refused whole and the presets stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TempStore t;
        // The min keeps the end iterator within the twelve bytes; for 13 and 4096 the resize then
        // adds zeros.
        std::vector<std::uint8_t> stored(full.begin(),
                                         full.begin() + std::min(c.length, full.size()));
        stored.resize(c.length, 0);
        storeBinary(t, "Options", stored);
        OptionsRecord r;  // the presets 50, 50, 1, 1
        EXPECT_EQ(readOptions(r, t.store()), c.ok);
        EXPECT_EQ(r.musicVolume, c.music);
        EXPECT_EQ(r.soundVolume, c.sound);
        EXPECT_EQ(r.showHelp, c.help);
        EXPECT_EQ(r.fullScreen, c.fullScreen);
    }
}

TEST(OptionsValue, VolumesAreBroughtWithinRange) {
    // The first case holds -1 and 101, the second the lowest and highest 32-bit numbers; each pair
    // comes out as 0 and 100. The third holds the limits themselves, which pass unchanged.
    struct Case {
        std::vector<std::uint8_t> stored;
        int music, sound;
    } cases[] = {
        {{0xff, 0xff, 0xff, 0xff, 101, 0, 0, 0}, 0, 100},
        {{0, 0, 0, 0x80, 0xff, 0xff, 0xff, 0x7f}, 0, 100},
        {{100, 0, 0, 0, 0, 0, 0, 0}, 100, 0},
    };
    for (const Case& c : cases) {
        TempStore t;
        storeBinary(t, "Options", c.stored);
        OptionsRecord r;
        ASSERT_TRUE(readOptions(r, t.store()));
        EXPECT_EQ(r.musicVolume, c.music);
        EXPECT_EQ(r.soundVolume, c.sound);
    }
}

TEST(PlayerName, StoredAsSixtyFourBytesCutTo63Characters) {
    struct Case {
        std::string name;
        std::string stored;  // the text part of the 64 bytes
    } cases[] = {
        {"Ann", "Ann"},
        {"", ""},
        {std::string(63, 'x'), std::string(63, 'x')},
        {std::string(200, 'y'), std::string(63, 'y')},
    };
    for (const Case& c : cases) {
        TempStore t;
        ASSERT_TRUE(writePlayerName(c.name.c_str(), t.store()));
        // The stored text is at most 63 bytes, so at least one zero always follows it. The whole
        // 64 bytes are compared, so the unused rest must be zeros too.
        std::vector<std::uint8_t> expected(64, 0);
        std::memcpy(expected.data(), c.stored.data(), c.stored.size());
        EXPECT_NE(t.readHive().find("\"Player Name\"=hex:" + hex(expected) + "\n"),
                  std::string::npos);
        char back[256];
        // Filled with letters so that a read that left out the terminator would give a longer
        // string.
        std::memset(back, 'z', sizeof back);
        readPlayerName(back, sizeof back, t.store());
        EXPECT_EQ(std::string(back), c.stored);
    }
}

// A name whose write fails is read back for the rest of the run, so the
// game does not ask for it again; the file keeps what it had.
TEST(PlayerName, AFailedWriteIsReadUntilOneReachesTheDisk) {
    TempStore t;
    ASSERT_TRUE(writePlayerName("Bo", t.store()));
    const std::string stored = t.readHive();
    auto read = [&] {
        char name[256] = {};
        readPlayerName(name, sizeof name, t.store());
        return std::string(name);
    };
    // Refuses the Replace step alone: the write gets that far, fails, and leaves the old hive in
    // place.
    t.store().setStepHook([](StoreStep step) { return step != StoreStep::Replace; });
    EXPECT_FALSE(writePlayerName("Ann", t.store()));
    EXPECT_EQ(read(), "Ann");
    // The remembered name is cut to 63 characters just as a stored one, so the game sees the same
    // name whether or not the disk took it.
    EXPECT_FALSE(writePlayerName(std::string(200, 'y').c_str(), t.store()));
    EXPECT_EQ(read(), std::string(63, 'y'));
    EXPECT_EQ(t.readHive(), stored);

    t.store().setStepHook(nullptr);
    // This write succeeds, so Cy is on disk when the next one fails; the two names then show which
    // source a read uses.
    ASSERT_TRUE(writePlayerName("Cy", t.store()));
    t.store().setStepHook([](StoreStep step) { return step != StoreStep::Replace; });
    EXPECT_FALSE(writePlayerName("Dee", t.store()));
    EXPECT_EQ(read(), "Dee");
    t.store().setStepHook(nullptr);
    t.store().setFolder(t.folder().string());  // another run of the same folder
    // Setting the folder, even to the same path, drops the unsaved Dee, and the name comes from
    // the file again.
    EXPECT_EQ(read(), "Cy");
}

TEST(PlayerName, ReadsStayWithinTheirBytes) {
    struct Case {
        const char* what;
        std::string form;
        std::size_t buffer;
        std::string expected;
    } cases[] = {
        // Cut to what a write gives back: 63 bytes and the zero.
        {"64 bytes without zero", "hex:" + hex(std::vector<std::uint8_t>(64, 'A')), 256,
         std::string(63, 'A')},
        {"64 bytes into a small buffer", "hex:" + hex(std::vector<std::uint8_t>(64, 'A')), 10,
         std::string(9, 'A')},
        {"short value without zero", "hex:42,6f,62", 256, "Bob"},
        {"stored as a string", "\"Eve\"", 256, "Eve"},
        {"larger than 64 bytes", "hex:" + hex(std::vector<std::uint8_t>(65, 'A')), 256, ""},
        {"missing", "", 256, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        if (!c.form.empty()) storeValue(t, "Player Name", c.form);
        // The sixteen extra bytes act as a guard. For a buffer of 10 the read may fill indexes 0
        // to 9, nine letters and the zero, and index 10 must still be '#'.
        std::vector<char> buffer(c.buffer + 16, '#');
        readPlayerName(buffer.data(), c.buffer, t.store());
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        EXPECT_EQ(buffer[c.buffer], '#');  // nothing written past the buffer
    }
}

// The name goes into the edit box and into new records: nothing but
// printable characters in UTF-8 may come out of a hand-edited value, and a
// name stored in Latin-1 (as the game once did) reads as it did.
TEST(PlayerName, UnprintableStoredBytesBecomeQuestionMarks) {
    // Text that is not valid UTF-8 is taken as Latin-1, so 0xe9 becomes c3 a9, while 0x80 and 0x9f
    // are control codes there and become question marks. A valid UTF-8 control such as c2 85 gives
    // one question mark, not two. A last letter that breaks off is dropped without a mark.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> stored;
        std::size_t buffer;
        std::string expected;
    } cases[] = {
        {"control characters", {'A', 9, 'b', 10, 27, '[', 'm', 0}, 256, "A?b??[m"},
        {"delete and the C1 controls", {'x', 127, 'y', 0x80, 0x9f, 0}, 256, "x?y??"},
        {"Latin-1 letters read as UTF-8",
         {'x', 0xa0, 0xe9, 0xff, 0},
         256,
         "x\xc2\xa0\xc3\xa9\xc3\xbf"},
        {"UTF-8 letter", {'Z', 0xc3, 0xbc, 'r', 'i', 0}, 256, "Z\xc3\xbcri"},
        {"UTF-8 beyond Latin-1",
         {0xd0, 0x98, 'x', 0xe2, 0x82, 0xac, 0},
         256,
         "\xd0\x98x\xe2\x82\xac"},
        {"UTF-8 cut inside its last letter", {0xd0, 0x98, 'x', 0xd0, 0}, 256, "\xd0\x98x"},
        {"63 Latin-1 letters: cut by letters to 63 bytes", std::vector<std::uint8_t>(63, 0xe9), 256,
         [] {
             std::string s;
             // Each 0xe9 grows to two bytes. 31 letters take 62 of the 63 bytes allowed, and a
             // 32nd would need 64, so it is left out whole rather than split.
             for (int i = 0; i < 31; ++i) s += "\xc3\xa9";
             return s;
         }()},
        {"a C1 control in UTF-8", {'a', 0xc2, 0x85, 0}, 256, "a?"},
        {"64 unprintable bytes without zero", std::vector<std::uint8_t>(64, 1), 256,
         std::string(63, '?')},
        {"64 unprintable bytes into a small buffer", std::vector<std::uint8_t>(64, 1), 10,
         std::string(9, '?')},
        {"bytes after the zero are not read", {'A', 'l', 0, 1, 2, 0xff}, 256, "Al"},
        {"space and tilde stay", {' ', '~', 0}, 256, " ~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        storeBinary(t, "Player Name", c.stored);
        // The guard matters more here than for plain names, because turning Latin-1 into UTF-8 can
        // make the text longer than what was stored.
        std::vector<char> buffer(c.buffer + 16, '#');
        readPlayerName(buffer.data(), c.buffer, t.store());
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        EXPECT_EQ(buffer[c.buffer], '#');
    }
}

TEST(AffiliateLink, BuiltFromTheStoredIdentifier) {
    // Taken from webSiteAddress() so that the cases test the identifier and not the address.
    const std::string prefix = std::string(webSiteAddress()) + "/index.php?affiliate=";
    struct Case {
        const char* what;
        std::string form;  // empty: not stored
        bool ok;
        std::string link;
    } cases[] = {
        {"plain", "\"partner-7\"", true, prefix + "partner-7"},
        {"empty", "\"\"", false, ""},
        {"missing", "", false, ""},
        {"hostile characters are encoded", "\"a&b=c d/../\\\"x\"", true,
         prefix + "a%26b%3Dc%20d%2F..%2F%22x"},
        {"127 characters", "\"" + std::string(127, 'k') + "\"", true,
         prefix + std::string(127, 'k')},
        {"128 characters are too many", "\"" + std::string(128, 'k') + "\"", false, ""},
        {"zero ends the text", "hex:61,00,62", true, prefix + "a"},
    };
    // In the hostile case the hive escapes the inner quote, so the identifier is a&b=c d/../"x;
    // every character but letters and dots is percent-encoded, the slash as %2F, and so it cannot
    // leave its parameter. The bytes 61,00,62 stop at the zero and give just "a".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        if (!c.form.empty()) storeValue(t, "Affiliate ID", c.form);
        // A failed read must empty the string; the old text shows whether it does.
        std::string link = "stale";
        EXPECT_EQ(readAffiliateLink(link, t.store()), c.ok);
        EXPECT_EQ(link, c.link);
    }
}

TEST(RecordsInfo, LayoutIs824LittleEndianBytes) {
    RecordsTable table;
    table.count = 2;
    table.newest = 1;
    table.entries[0].score = 0x01020304;
    std::strcpy(table.entries[0].name, "Ann");
    // The last of the twelve entries is filled although count is 2, because the layout always
    // holds all of them.
    table.entries[11].score = -1;
    std::memset(table.entries[11].name, 'Z', 64);
    std::uint8_t bytes[kRecordsInfoSize];
    encodeRecordsInfo(table, bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 15),
              (std::vector<std::uint8_t>{2, 0, 0, 0, 1, 0, 0, 0, 4, 3, 2, 1, 'A', 'n', 'n'}));
    // Eight bytes of count and newest come first, then 68 for each entry: 4 of score and 64 of
    // name. Entry 11 starts at 8 + 748 = 756, its name at 760, and the name's last byte is 823,
    // the end of the 824.
    EXPECT_EQ(bytes[8 + 68 * 11], 0xff);
    EXPECT_EQ(bytes[12 + 68 * 11], 'Z');
    EXPECT_EQ(bytes[823], 'Z');

    RecordsTable back;
    decodeRecordsInfo(bytes, sizeof bytes, back);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.newest, 1);
    EXPECT_EQ(back.entries[0].score, 0x01020304);
    EXPECT_STREQ(back.entries[0].name, "Ann");
    // Compared as 64 raw bytes because this name has no terminator. Its entry lies past the count,
    // so decoding must not add one.
    EXPECT_EQ(std::memcmp(back.entries[11].name, table.entries[11].name, 64), 0);
}

TEST(RecordsInfo, CountAndNewestAreMadeSafe) {
    // The count is brought within 0 to 12 first, and newest must then be an index below it, or it
    // becomes -1. With 13 and 12 the count drops to 12, and newest 12, valid before, is now out of
    // range. The lowest number is written as a subtraction because 2147483648 does not fit an int.
    struct Case {
        std::int32_t count, newest;
        std::int32_t safeCount, safeNewest;
    } cases[] = {
        {-5, 0, 0, -1},
        {0, -1, 0, -1},
        {3, 2, 3, 2},
        {3, 3, 3, -1},
        {12, 11, 12, 11},
        {13, 12, 12, -1},
        {0x7fffffff, -7, 12, -1},
        {-2147483647 - 1, 5, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.newest);
        RecordsTable stored;
        stored.count = c.count;
        stored.newest = c.newest;
        std::uint8_t bytes[kRecordsInfoSize];
        encodeRecordsInfo(stored, bytes);
        RecordsTable back;
        decodeRecordsInfo(bytes, sizeof bytes, back);
        EXPECT_EQ(back.count, c.safeCount);
        EXPECT_EQ(back.newest, c.safeNewest);
    }
}

// Cleaning touches the shown text of the valid entries only: the bytes after
// a terminator and the entries past the count are written back as they came.
TEST(RecordsInfo, OnlyTheShownTextOfValidEntriesIsCleaned) {
    RecordsTable stored;
    stored.count = 2;
    // Six bytes: the shown text A, 1, n, then the zero, then 2 and 0xff, which lie behind the
    // terminator and have to survive.
    std::memcpy(stored.entries[0].name, "A\x01n\0\x02\xff", 6);
    std::memset(stored.entries[1].name, 0x7f, 64);
    std::memset(stored.entries[2].name, 0x1b, 64);
    std::uint8_t bytes[kRecordsInfoSize];
    encodeRecordsInfo(stored, bytes);

    RecordsTable back;
    decodeRecordsInfo(bytes, sizeof bytes, back);
    EXPECT_STREQ(back.entries[0].name, "A?n");
    EXPECT_EQ(back.entries[0].name[4], '\x02');
    EXPECT_EQ(back.entries[0].name[5], '\xff');
    // All 64 bytes were unprintable with no zero among them; the last gives way to the terminator,
    // which leaves 63 question marks.
    EXPECT_EQ(std::string(back.entries[1].name), std::string(63, '?'));
    // Entry 2 is the first one past a count of 2, so even its escape characters come back
    // untouched.
    EXPECT_EQ(std::memcmp(back.entries[2].name, stored.entries[2].name, 64), 0);
}

}  // namespace
