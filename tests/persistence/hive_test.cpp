// The hive's text form: what a hand-written or damaged file yields, and that
// whatever is written reads back the same.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/persistence/hive.h"

using velmora::Hive;
using velmora::HiveValue;
using velmora::kRegBinary;
using velmora::kRegDword;
using velmora::kRegString;
using velmora::parseHive;

namespace {

constexpr char kKey[] = "Software\\Orvane Studios\\Velmora";

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

struct LineCase {
    const char* what;
    std::string text;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    bool clean;
};

class HiveLines : public testing::TestWithParam<LineCase> {};

TEST_P(HiveLines, ValueOfOneLine) {
    const LineCase& c = GetParam();
    const auto parsed = parseHive("[Software\\\\Orvane Studios\\\\Velmora]\n" + c.text + "\n");
    EXPECT_EQ(parsed.clean, c.clean);
    const HiveValue* v = parsed.hive.value(kKey, "V");
    if (c.data.empty() && c.type == 0) {
        EXPECT_EQ(v, nullptr);
        return;
    }
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, c.type);
    EXPECT_EQ(v->data, c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Format, HiveLines,
    testing::Values(
        LineCase{"binary", "\"V\"=hex:32,00,ff", kRegBinary, {0x32, 0x00, 0xff}, true},
        LineCase{"empty binary", "\"V\"=hex:", kRegBinary, {}, true},
        LineCase{"upper-case hex and spaces", "\"V\" = hex: 0A , Bc", kRegBinary, {0x0a, 0xbc}, true},
        LineCase{"string", "\"V\"=\"partner-7\"", kRegString, bytes("partner-7"), true},
        LineCase{"escapes", "\"V\"=\"a\\\"b\\\\c\\n\\x01\"", kRegString, bytes("a\"b\\c\n\x01"), true},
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
    [](const testing::TestParamInfo<LineCase>& info) {
        std::string name;
        for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(HiveText, WritesTheDocumentedShape) {
    Hive hive;
    ASSERT_TRUE(hive.createKey(kKey));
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
    ASSERT_TRUE(hive.createKey("Software\\Empty Key"));
    std::vector<std::uint8_t> all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
    hive.setValue(kKey, "binary", {kRegBinary, all});
    hive.setValue(kKey, "string", {kRegString, all});
    hive.setValue(kKey, "odd \"name\" \\ here", {kRegDword, {1, 2, 3, 4}});
    hive.setValue(kKey, "", {kRegString, bytes("default")});

    const auto parsed = parseHive(hive.serialize());
    EXPECT_TRUE(parsed.clean);
    EXPECT_EQ(parsed.hive.serialize(), hive.serialize());
    EXPECT_TRUE(parsed.hive.hasKey("Software\\Empty Key"));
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
        const auto parsed = parseHive(std::string(c.section) + "\n\"V\"=hex:01\n");
        EXPECT_EQ(parsed.clean, c.clean);
        if (c.key) {
            EXPECT_NE(parsed.hive.value(c.key, "V"), nullptr);
        }
    }
}

TEST(HiveText, ValuesBeforeAnyKeyAreSkipped) {
    const auto parsed = parseHive("\"V\"=hex:01\n[Software]\n\"W\"=hex:02\n");
    EXPECT_FALSE(parsed.clean);
    EXPECT_NE(parsed.hive.value("Software", "W"), nullptr);
    EXPECT_EQ(parsed.hive.value("Software", "V"), nullptr);
}

TEST(HiveText, HugeAndBinaryLinesAreSkippedNotHeld) {
    std::string text = "[Software]\n\"Big\"=hex:";
    text.append(velmora::kHiveMaxLine * 4, '0');
    text += "\n\"Nul\"=\"a";
    text += '\0';
    text += "b\"\n\"Kept\"=hex:07\n";
    const auto parsed = parseHive(text);
    EXPECT_FALSE(parsed.clean);
    EXPECT_EQ(parsed.hive.value("Software", "Big"), nullptr);
    EXPECT_EQ(parsed.hive.value("Software", "Nul"), nullptr);
    ASSERT_NE(parsed.hive.value("Software", "Kept"), nullptr);
}

TEST(HiveText, LaterValuesReplaceEarlierOnes) {
    const auto parsed = parseHive("[Software]\n\"V\"=hex:01\n[software]\n\"v\"=hex:02,03\n");
    ASSERT_NE(parsed.hive.value("SOFTWARE", "V"), nullptr);
    EXPECT_EQ(parsed.hive.value("Software", "V")->data, (std::vector<std::uint8_t>{2, 3}));
}

}  // namespace
