// QF_String: lengths count the zero, assignment reuses or doubles the
// buffer, appends are exact, the limit holds everywhere, and the stored form
// survives a round trip and refuses bad input.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "framework/core/qf_string.h"

namespace {

// Builds the stored form by hand: the length as four bytes, lowest first, then the bytes as given.
// The two are not checked against each other, so a case can claim a length that its bytes do not
// have. A length of 10001 (0x2711) becomes 11 27 00 00.
std::string stored(std::uint32_t length, const std::string& bytes) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(length >> (8 * i) & 0xFF));
    return out + bytes;
}

TEST(QFString, ConstructorsCountTheZero) {
    struct Case {
        QF_String s;
        const char* text;
        int length;
    };
    // The lowest number is written as a subtraction because 2147483648 does not fit an int before
    // the minus applies. Its 11 characters and the zero make 12.
    const Case cases[] = {
        {QF_String(), "", 1},
        {QF_String("abc"), "abc", 4},
        {QF_String(static_cast<const char*>(nullptr)), "", 1},
        {QF_String(std::int32_t{-2147483647 - 1}), "-2147483648", 12},
        {QF_String(std::int32_t{0}), "0", 2},
        {QF_String(QF_String("copy")), "copy", 5},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.s.getText(), c.text);
        EXPECT_EQ(c.s.getLength(), c.length);
        EXPECT_EQ(c.s.getCapacity(), c.length);
    }
}

TEST(QFString, AssigningTextKeepsARoomyBufferAndOtherwiseDoublesTheLength) {
    QF_String s("123456789");  // capacity 10
    ASSERT_EQ(s.getCapacity(), 10);
    // The steps run on one string, so each starts with the capacity the last one left. Three
    // letters fit into 10; twenty need 21, which does not fit, so the buffer becomes 2 * 21 = 42.
    // Null and empty text then keep the 42.
    struct Step {
        const char* text;
        int length, capacity;
    } steps[] = {
        {"abc", 4, 10},   {"123456789", 10, 10}, {"abcdefghijklmnopqrst", 21, 42},
        {nullptr, 1, 42}, {"", 1, 42},
    };
    for (const Step& step : steps) {
        s = step.text;
        EXPECT_STREQ(s.getText(), step.text ? step.text : "");
        EXPECT_EQ(s.getLength(), step.length);
        EXPECT_EQ(s.getCapacity(), step.capacity);
    }
}

TEST(QFString, AssigningAStringOrNumberTakesItsExactLength) {
    QF_String s("a much longer text than the next");
    s = QF_String("xy");
    EXPECT_EQ(s.getLength(), 3);
    // Assigning a string gives up the larger buffer, where assigning plain text would have kept
    // it.
    EXPECT_EQ(s.getCapacity(), 3);
    const QF_String& same = s;
    s = same;  // self-assignment keeps the text
    EXPECT_STREQ(s.getText(), "xy");
    s = std::int32_t{-45};
    EXPECT_STREQ(s.getText(), "-45");
    EXPECT_EQ(s.getCapacity(), 4);
}

TEST(QFString, AssigningItsOwnTailWorks) {
    QF_String s("file.pcx");
    // The source points into the string's own buffer, five characters in. An assignment that freed
    // or cleared the buffer before copying would lose the text.
    s = s.getText() + 5;
    EXPECT_STREQ(s.getText(), "pcx");
    EXPECT_EQ(s.getLength(), 4);
}

TEST(QFString, AppendIsExactAndRemoveLastStopsAtEmpty) {
    QF_String s;
    s.append("ab");
    s.append(QF_String("cd"));
    s.append('e');
    EXPECT_STREQ(s.getText(), "abcde");
    EXPECT_EQ(s.getLength(), 6);
    EXPECT_EQ(s.getCapacity(), 6);
    // Here the source is the string being changed, so its old five characters must be read as they
    // were before the append.
    s.append(s);
    EXPECT_STREQ(s.getText(), "abcdeabcde");
    // Ten characters and twelve removals: the last two meet an empty string and must leave its
    // length at 1.
    for (int i = 0; i < 12; ++i) s.removeLast();
    EXPECT_STREQ(s.getText(), "");
    EXPECT_EQ(s.getLength(), 1);
    // A zero character ends a text, so appending it adds nothing and the length does not move.
    s.append('\0');
    EXPECT_EQ(s.getLength(), 1);
}

TEST(QFString, NoTextGrowsPastTheLimit) {
    const std::string big(20000, 'x');
    const std::string half(5000, 'y');
    QF_String constructed(big.c_str());
    EXPECT_EQ(constructed.getLength(), QF_String::kMaxLength);
    // The limit counts the zero, so 9999 characters are kept out of 20000.
    EXPECT_EQ(std::string(constructed.getText()), big.substr(0, 9999));

    QF_String assigned;
    assigned = half.c_str();  // twice 5001 would pass the limit
    EXPECT_EQ(assigned.getLength(), 5001);
    // Doubling would give 10002, so the capacity stops at the limit.
    EXPECT_EQ(assigned.getCapacity(), QF_String::kMaxLength);
    assigned = big.c_str();
    EXPECT_EQ(assigned.getLength(), QF_String::kMaxLength);
    EXPECT_EQ(assigned.getCapacity(), QF_String::kMaxLength);

    QF_String appended(half.c_str());
    // Two halves make 10000 characters, one more than fits beside the zero, so the last 'y' is
    // dropped.
    appended.append(half.c_str());
    EXPECT_EQ(appended.getLength(), QF_String::kMaxLength);
    appended.append('z');
    EXPECT_EQ(appended.getLength(), QF_String::kMaxLength);
    // Index 9998 is the last character kept; it is still 'y', so the 'z' was dropped and did not
    // replace it.
    EXPECT_EQ(appended.getText()[9998], 'y');
}

TEST(QFString, CaseMapping) {
    QF_String s("hELLo World 7!");
    s.toUpper();
    EXPECT_STREQ(s.getText(), "HELLO WORLD 7!");
    s.toLower();
    EXPECT_STREQ(s.getText(), "hello world 7!");
    s = "mIXED";
    // Only the first letter ends up in upper case; the rest is lowered, whatever it was.
    s.capitalize();
    EXPECT_STREQ(s.getText(), "Mixed");
    QF_String empty;
    empty.capitalize();
    EXPECT_EQ(empty.getLength(), 1);
    QF_String high("\xC4\xE4");
    high.toLower();  // bytes above 127 stay as the C locale leaves them
    EXPECT_STREQ(high.getText(), "\xC4\xE4");
}

TEST(QFString, EndsWith) {
    struct Case {
        const char* text;
        const char* tail;
        bool expected;
    } cases[] = {
        {"image.pcx", ".pcx", true},
        {"pcx", ".pcx", false},
        {".pcx", ".pcx", true},
        {"image.PCX", ".pcx", false},
        {"image.pcxx", ".pcx", false},
        {"anything", "", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QF_String(c.text).endsWith(QF_String(c.tail)), c.expected)
            << c.text << " / " << c.tail;
    }
}

TEST(QFString, ToIntAndFormat) {
    struct Case {
        const char* text;
        // Leading blanks are skipped, reading stops at the first character that is not a digit,
        // and text without a number gives 0. Values out of range stop at the nearest 32-bit limit
        // and do not wrap.
        std::int32_t value;
    } cases[] = {
        {"42", 42},
        {"-17xyz", -17},
        {"  8", 8},
        {"abc", 0},
        {"", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(QF_String(c.text).toInt(), c.value) << c.text;

    QF_String s;
    s.format("%s-%03d", "level", 7);
    EXPECT_STREQ(s.getText(), "level-007");
    const std::string long_(3000, 'q');
    // 3000 characters are cut to 1023, which with the zero make the length checked below.
    s.format("%s", long_.c_str());
    EXPECT_EQ(s.getLength(), 1024);  // the work buffer's size
}

TEST(QFString, StoredFormRoundTrip) {
    for (const char* text : {"", "a", "Player One", "tab\tand\nnewline"}) {
        const QF_String original(text);
        std::stringstream stream;
        ASSERT_TRUE(original.write(stream));
        // The stored length counts the zero and the zero is stored too, so "a" becomes 02 00 00 00
        // 61 00.
        EXPECT_EQ(stream.str(), stored(original.getLength(), std::string(text) + '\0'));
        // Starts with other text, so that anything left over from it would show.
        QF_String back("previous");
        ASSERT_TRUE(back.read(stream));
        EXPECT_STREQ(back.getText(), text);
        EXPECT_EQ(back.getLength(), original.getLength());
    }
    const std::string longest(9999, 'L');
    std::stringstream stream;
    QF_String(longest.c_str()).write(stream);
    QF_String back;
    ASSERT_TRUE(back.read(stream));
    EXPECT_EQ(back.getLength(), QF_String::kMaxLength);
}

TEST(QFString, StoredFormRejectsBadInputByEmptying) {
    struct Case {
        const char* what;
        // Bytes with a zero inside are built with an explicit length, because a plain literal
        // would end at the first zero.
        std::string bytes;
        bool ok;
        const char* text;
    } cases[] = {
        {"zero length", stored(0, ""), true, ""},
        {"negative length", stored(0xFFFFFFFFu, "ab"), false, ""},
        {"length over the limit", stored(10001, std::string(10001, 'a')), false, ""},
        {"short bytes", stored(10, "abc"), false, ""},
        {"short length", std::string("\x05\x00", 2), false, ""},
        {"nothing", "", false, ""},
        {"no zero at the end", stored(3, "abc"), false, ""},
        {"zero inside", stored(4, std::string("a\0b\0", 4)), true, "a"},
    };
    for (const Case& c : cases) {
        std::stringstream stream(c.bytes);
        QF_String s("previous");
        EXPECT_EQ(s.read(stream), c.ok) << c.what;
        EXPECT_STREQ(s.getText(), c.text) << c.what;
        // The length must follow the text that was read and not the stored number: "a\0b\0" is
        // stored with 4 but ends up as "a" with length 2.
        EXPECT_EQ(s.getLength(), static_cast<int>(std::strlen(c.text)) + 1) << c.what;
    }
}

}  // namespace
