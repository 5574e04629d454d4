// The hive's text form: what a hand-written or damaged file yields, and that
// whatever is written reads back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "game/persistence/hive.h"
#include "support/case_name.h"

using velmora::Hive;
using velmora::HiveValue;
using velmora::kRegBinary;
using velmora::kRegDword;
using velmora::kRegString;
using velmora::parseHive;

namespace {

// Checks the settings tree in memory, its text form, and the way between them. parseHive returns a
// Hive together with a `clean` flag: a line it cannot use is skipped and clears the flag, while
// the good lines around it are kept. Names compare without regard to case, and a path has single
// backslashes in memory but doubled ones in the text. The later tests run into the limits on
// depth, names, sizes and counts, both through createKey and setValue and through parsed text.
constexpr char kKey[] = "Software\\Orvane Studios\\Velmora";

// Takes the characters alone, without a closing zero, which is also how string values are held.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

struct LineCase {
    const char* what;
    std::string text;
    // Type 0 together with empty data says that no value is expected.
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    bool clean;
};

class HiveLines : public testing::TestWithParam<LineCase> {};

TEST_P(HiveLines, ValueOfOneLine) {
    const LineCase& c = GetParam();
    // The four backslashes in the source are two in the text, which stand for one separator.
    const auto parsed = parseHive("[Software\\\\Orvane Studios\\\\Velmora]\n" + c.text + "\n");
    EXPECT_EQ(parsed.clean, c.clean);
    const HiveValue* v = parsed.hive.value(kKey, "V");
    // Both parts are needed: an empty binary or string value has no data either, but its type is
    // not 0, and it must exist. The comment line yields no value and is still clean.
    if (c.data.empty() && c.type == 0) {
        EXPECT_EQ(v, nullptr);
        return;
    }
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, c.type);
    EXPECT_EQ(v->data, c.data);
}

// A dword needs all eight digits and is held with the low byte first, so 0000002a becomes 2a 00 00
// 00 and a bare 2a is refused. The number in hex(7) becomes the type as it stands. Each hex byte
// needs two digits, and a backslash at the end of the line joins the next one to it.
INSTANTIATE_TEST_SUITE_P(
    Format, HiveLines,
    testing::Values(
        LineCase{"binary", "\"V\"=hex:32,00,ff", kRegBinary, {0x32, 0x00, 0xff}, true},
        LineCase{"empty binary", "\"V\"=hex:", kRegBinary, {}, true},
        LineCase{
            "upper-case hex and spaces", "\"V\" = hex: 0A , Bc", kRegBinary, {0x0a, 0xbc}, true},
        LineCase{"string", "\"V\"=\"partner-7\"", kRegString, bytes("partner-7"), true},
        LineCase{"escapes", "\"V\"=\"a\\\"b\\\\c\\n\\x01\"", kRegString, bytes("a\"b\\c\n\x01"),
                 true},
        LineCase{"empty string", "\"V\"=\"\"", kRegString, {}, true},
        LineCase{"dword", "\"V\"=dword:0000002a", kRegDword, {0x2a, 0, 0, 0}, true},
        LineCase{"typed hex", "\"V\"=hex(7):41,00", 7, {0x41, 0x00}, true},
        LineCase{"continued hex", "\"V\"=hex:01,02,\\\n  03,04", kRegBinary, {1, 2, 3, 4}, true},
        LineCase{"name case", "\"v\"=hex:01", kRegBinary, {1}, true},
        LineCase{"CRLF ending", "\"V\"=hex:01\r", kRegBinary, {1}, true},
        LineCase{"odd hex digit", "\"V\"=hex:1,02", 0, {}, false},
        LineCase{"bad hex", "\"V\"=hex:zz", 0, {}, false},
        LineCase{"short dword", "\"V\"=dword:2a", 0, {}, false},
        LineCase{"unclosed string", "\"V\"=\"abc", 0, {}, false},
        LineCase{"unknown escape", "\"V\"=\"a\\qb\"", 0, {}, false},
        LineCase{"trailing junk", "\"V\"=\"a\" junk", 0, {}, false},
        LineCase{"no equals", "\"V\" hex:01", 0, {}, false},
        LineCase{"unknown type word", "\"V\"=str(2):\"x\"", 0, {}, false},
        LineCase{"garbage line", "this is not a hive", 0, {}, false},
        LineCase{"comment", "; a comment", 0, {}, true}),
    velmora::test::NamedByWhat());

TEST(HiveText, WritesTheDocumentedShape) {
    Hive hive;
    ASSERT_TRUE(hive.createKey(kKey));
    // Set before "Affiliate ID" but expected after it: the text lists values by name and not in
    // the order they were set.
    hive.setValue(kKey, "Options", {kRegBinary, {0x32, 0, 0, 0, 0x32, 0, 0, 0, 1, 1, 0, 0}});
    hive.setValue(kKey, "Affiliate ID", {kRegString, bytes("partner-7")});
    EXPECT_EQ(hive.serialize(),
              "; Velmora per-user registry\n"
              "[Software\\\\Orvane Studios\\\\Velmora]\n"
              "\"Affiliate ID\"=\"partner-7\"\n"
              "\"Options\"=hex:32,00,00,00,32,00,00,00,01,01,00,00\n");
}

TEST(HiveText, EveryByteSurvivesARoundTrip) {
    Hive hive;
    ASSERT_TRUE(hive.createKey(kKey));
    // A key without values has to be written as well, or it would be gone after reading.
    ASSERT_TRUE(hive.createKey("Software\\Empty Key"));
    std::vector<std::uint8_t> all;
    // Covers every byte value, including quotes, backslashes, line ends and zero, which a string
    // can only carry through the text as escapes.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
    hive.setValue(kKey, "binary", {kRegBinary, all});
    hive.setValue(kKey, "string", {kRegString, all});
    hive.setValue(kKey, "odd \"name\" \\ here", {kRegDword, {1, 2, 3, 4}});
    // The empty name is a valid value name.
    hive.setValue(kKey, "", {kRegString, bytes("default")});

    const auto parsed = parseHive(hive.serialize());
    EXPECT_TRUE(parsed.clean);
    EXPECT_EQ(parsed.hive.serialize(), hive.serialize());
    EXPECT_TRUE(parsed.hive.hasKey("Software\\Empty Key"));
    // The parent was never created by name; it came with kKey, and it is found in another spelling
    // of upper and lower case.
    EXPECT_TRUE(parsed.hive.hasKey("software\\orvane studios"));
    ASSERT_NE(parsed.hive.value(kKey, "string"), nullptr);
    EXPECT_EQ(parsed.hive.value(kKey, "string")->data, all);
}

TEST(HiveText, KeysAndPaths) {
    struct Case {
        const char* section;
        bool clean;
        const char* key;  // expected to exist when clean
    } cases[] = {
        {"[Software\\\\Orvane Studios\\\\Velmora] 1700000000", true, kKey},
        {"[Software]", true, "Software"},
        {"[]", false, nullptr},
        {"[Software\\\\\\\\Velmora]", false, nullptr},  // empty component
        {"[Software\\Velmora]", false, nullptr},        // single backslash
        {"[Software", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // The value line shows where the header led: after a good one it lands in that key, and
        // text after the closing bracket does not disturb this.
        const auto parsed = parseHive(std::string(c.section) + "\n\"V\"=hex:01\n");
        EXPECT_EQ(parsed.clean, c.clean);
        if (c.key) {
            EXPECT_NE(parsed.hive.value(c.key, "V"), nullptr);
        }
    }
}

// "V" has no key to belong to. It must not slip into the section that follows, which is still
// read.
TEST(HiveText, ValuesBeforeAnyKeyAreSkipped) {
    const auto parsed = parseHive("\"V\"=hex:01\n[Software]\n\"W\"=hex:02\n");
    EXPECT_FALSE(parsed.clean);
    EXPECT_NE(parsed.hive.value("Software", "W"), nullptr);
    EXPECT_EQ(parsed.hive.value("Software", "V"), nullptr);
}

TEST(HiveText, HugeAndBinaryLinesAreSkippedNotHeld) {
    std::string text = "[Software]\n\"Big\"=hex:";
    // Four times the longest line allowed, so the reader has to skip to the next line end and
    // carry on from there.
    text.append(velmora::kHiveMaxLine * 4, '0');
    text += "\n\"Nul\"=\"a";
    // Added as a single character, since a zero inside a literal would end the text at that point.
    text += '\0';
    text += "b\"\n\"Kept\"=hex:07\n";
    const auto parsed = parseHive(text);
    EXPECT_FALSE(parsed.clean);
    EXPECT_EQ(parsed.hive.value("Software", "Big"), nullptr);
    EXPECT_EQ(parsed.hive.value("Software", "Nul"), nullptr);
    // Proves that reading picks up again after both bad lines.
    ASSERT_NE(parsed.hive.value("Software", "Kept"), nullptr);
}

// The second header differs only in case and opens the same key again. The new data replaces the
// old whole: one byte becomes two.
TEST(HiveText, LaterValuesReplaceEarlierOnes) {
    const auto parsed = parseHive("[Software]\n\"V\"=hex:01\n[software]\n\"v\"=hex:02,03\n");
    ASSERT_NE(parsed.hive.value("SOFTWARE", "V"), nullptr);
    EXPECT_EQ(parsed.hive.value("Software", "V")->data, (std::vector<std::uint8_t>{2, 3}));
}

}  // namespace

namespace {

// A file edited on another system: every kind of line end reads the same.
TEST(HiveText, LineEndsOfEverySystem) {
    // The third line ends in a continuation backslash, so joining lines has to work with each kind
    // of line end. The joined bytes 0a,00,14,00 are the 10, 0, 20, 0 expected below.
    const std::string lines[] = {"; Velmora per-user registry",
                                 "[Software\\\\Orvane Studios\\\\Velmora]",
                                 "\"Options\"=hex:0a,00,\\", "  14,00", "\"Name\"=\"Ann\""};
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        std::string text;
        for (const std::string& line : lines) text += line + end;
        const auto parsed = parseHive(text);
        EXPECT_TRUE(parsed.clean);
        ASSERT_NE(parsed.hive.value(kKey, "Options"), nullptr);
        EXPECT_EQ(parsed.hive.value(kKey, "Options")->data,
                  (std::vector<std::uint8_t>{10, 0, 20, 0}));
        ASSERT_NE(parsed.hive.value(kKey, "Name"), nullptr);
        EXPECT_EQ(parsed.hive.value(kKey, "Name")->data, bytes("Ann"));
    }
}

// deepPath(3) gives "k\k\k". The first level is there from the start, so the loop adds levels - 1.
std::string deepPath(std::size_t levels) {
    std::string path = "k";
    for (std::size_t i = 1; i < levels; ++i) path += "\\k";
    return path;
}

// The limits hold the same for a file and for the game's own calls, and
// whatever fits them is written in a form that reads back whole.
TEST(HiveLimits, WhatFitsReadsBackAndWhatDoesNotIsRefused) {
    const std::string longName(velmora::kHiveMaxName, 'n');
    // As a string each of these bytes is written as the escape \x01, four characters for one byte.
    // Together with the longest name that makes a very long line, and the reader's line limit
    // still has to let it through.
    const std::vector<std::uint8_t> largest(velmora::kHiveMaxValueBytes, 0x01);
    struct Case {
        const char* what;
        std::string path;
        std::string name;
        HiveValue value;
        bool fits;
    } cases[] = {
        {"deepest path", deepPath(velmora::kHiveMaxDepth), "V", {kRegBinary, {1}}, true},
        {"one level too deep", deepPath(velmora::kHiveMaxDepth + 1), "V", {kRegBinary, {1}}, false},
        {"longest key name", "Software\\" + longName, "V", {kRegBinary, {1}}, true},
        {"key name too long", "Software\\" + longName + "n", "V", {kRegBinary, {1}}, false},
        {"longest value name", "Software", longName, {kRegBinary, {1}}, true},
        {"value name too long", "Software", longName + "n", {kRegBinary, {1}}, false},
        {"largest binary value", "Software", "V", {kRegBinary, largest}, true},
        {"largest string, all escaped", "Software", longName, {kRegString, largest}, true},
        {"value too large",
         "Software",
         "V",
         {kRegBinary, std::vector<std::uint8_t>(largest.size() + 1)},
         false},
        {"key name with a bracket", "Software\\a]b", "V", {kRegBinary, {1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hive hive;
        // The value is not tried when the key was refused, so one result covers a limit on either.
        const bool made = hive.createKey(c.path) && hive.setValue(c.path, c.name, c.value);
        EXPECT_EQ(made, c.fits);
        if (!made) {
            // A refusal leaves nothing behind, and asking with a path or name beyond the limits
            // simply finds nothing.
            EXPECT_EQ(hive.value(c.path, c.name), nullptr);
            continue;
        }
        const auto parsed = parseHive(hive.serialize());
        EXPECT_TRUE(parsed.clean);
        ASSERT_NE(parsed.hive.value(c.path, c.name), nullptr);
        EXPECT_EQ(parsed.hive.value(c.path, c.name)->data, c.value.data);
    }
}

TEST(HiveLimits, ParentsCountAsKeysAndNothingIsMadeHalfway) {
    Hive hive;
    // Leaves room for exactly two keys. The 2 is added to i because subtracting it from an
    // unsigned limit could wrap.
    for (std::size_t i = 0; i + 2 < velmora::kHiveMaxKeys; ++i) {
        ASSERT_TRUE(hive.createKey("k" + std::to_string(i)));
    }
    EXPECT_FALSE(hive.createKey("a\\b\\c"));  // three new keys, room for two
    // The room is checked for the whole path first. Making keys one by one would have left "a"
    // behind.
    EXPECT_FALSE(hive.hasKey("a"));
    EXPECT_TRUE(hive.createKey("a\\b"));
    EXPECT_FALSE(hive.createKey("x"));
    // The tree is full, but an existing path needs no room, even in other letter case.
    EXPECT_TRUE(hive.createKey("A\\B"));  // already there
}

TEST(HiveLimits, ValueCountCoversTheWholeTreeButNotReplacements) {
    Hive hive;
    ASSERT_TRUE(hive.createKey("a"));
    ASSERT_TRUE(hive.createKey("b"));
    for (std::size_t i = 0; i < velmora::kHiveMaxValues; ++i) {
        // Even numbers go to "b" and odd ones to "a", so neither key reaches the limit alone and
        // the count has to span the tree. It also puts "1" in "a", where it is replaced below.
        ASSERT_TRUE(hive.setValue(i % 2 ? "a" : "b", std::to_string(i), {kRegBinary, {1}}));
    }
    EXPECT_FALSE(hive.setValue("a", "one more", {kRegBinary, {1}}));
    EXPECT_TRUE(hive.setValue("a", "1", {kRegBinary, {2}}));
    EXPECT_EQ(hive.value("a", "1")->data, (std::vector<std::uint8_t>{2}));
}

// A file beyond the limits keeps what fits and is marked as not clean, so
// that the store keeps the file aside before writing over it.
TEST(HiveLimits, AFileBeyondThemKeepsWhatFits) {
    std::string text = "[Deep";
    // One level for "Deep" and kHiveMaxDepth more, which is one too many. The key is refused
    // whole, so not even "Deep" may exist.
    for (std::size_t i = 0; i < velmora::kHiveMaxDepth; ++i) text += "\\\\k";
    text += "]\n\"Lost\"=hex:01\n[Software]\n\"Kept\"=hex:02\n";
    // "Kept" takes one place, so v0 up to v(kHiveMaxValues - 2) fit and the rest are dropped. The
    // name checked at the end lies beyond that.
    for (std::size_t i = 0; i < velmora::kHiveMaxValues + 10; ++i) {
        text += "\"v" + std::to_string(i) + "\"=hex:03\n";
    }
    const auto parsed = parseHive(text);
    EXPECT_FALSE(parsed.clean);
    EXPECT_FALSE(parsed.hive.hasKey("Deep"));
    ASSERT_NE(parsed.hive.value("Software", "Kept"), nullptr);
    EXPECT_NE(parsed.hive.value("Software", "v0"), nullptr);
    EXPECT_EQ(parsed.hive.value("Software", "v" + std::to_string(velmora::kHiveMaxValues)),
              nullptr);
}

// Writing in pieces gives the same text as writing at once, and a refused
// piece stops the writing.
TEST(HiveText, WrittenInPiecesOfBoundedSize) {
    Hive hive;
    ASSERT_TRUE(hive.createKey(kKey));
    for (int i = 0; i < 100; ++i) {
        // Each value takes about three characters per byte, some 12,000, so the whole text is over
        // a million and cannot sensibly go out as one piece.
        hive.setValue(kKey, std::to_string(i), {kRegBinary, std::vector<std::uint8_t>(4000, 7)});
    }
    std::string joined;
    std::size_t largest = 0;
    int pieces = 0;
    EXPECT_TRUE(hive.serialize([&](std::string_view piece) {
        joined += piece;
        largest = std::max(largest, piece.size());
        ++pieces;
        // The return value tells serialize whether to go on.
        return true;
    }));
    EXPECT_EQ(joined, hive.serialize());
    EXPECT_GT(pieces, 4);
    // Bounds the size of a piece independently of how large the tree is.
    EXPECT_LT(largest, 2 * velmora::kHiveMaxLine);
    int calls = 0;
    // Accepts the first piece and refuses the second. Exactly two calls show that nothing is
    // offered after a refusal, and the overall result is false.
    EXPECT_FALSE(hive.serialize([&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

}  // namespace
