// The asset generator's reader of .po catalogs: what it takes as a
// translation, what shows in English, and what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "tools/assetgen/translation.h"

namespace {

using assetgen::Catalog;

// Feeds catalog text to Catalog and checks what can be looked up afterwards. parse() joins and
// unescapes the quoted pieces, and find() then takes the plain English text and returns null where
// there is no usable translation. tr() works on a catalog installed through useCatalog and gives
// back its argument when nothing is found. Failures come back as false with an error that starts
// with the place.
TEST(Catalog, ReadsTranslationsAsMsgfmtWould) {
    // In a raw string the backslashes reach the parser as they would from a file: \n here is two
    // characters, while in the expected texts below it is a real line end.
    const std::string po = R"(# header
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: tools/assetgen/texts.cpp
msgid "Music"
msgstr "Musik"

msgid ""
"Start a new game?\n"
"The game will be lost."
msgstr "Neues Spiel?\n"
"Es geht verloren."

msgid "Say \"hi\" \\ there"
msgstr "Sag \"hallo\" \\ da"

#, fuzzy
msgid "Sound"
msgstr "Ton"

#, c-format
msgid "Language: %s"
msgstr "Sprache: %s"

msgid "Hint"
msgstr ""
)";
    Catalog c;
    std::string error;
    ASSERT_TRUE(c.parse(po, "de.po", error)) << error;
    struct Case {
        const char* english;
        const char* expected;  // null: no translation
    } cases[] = {
        {"Music", "Musik"},
        {"Start a new game?\nThe game will be lost.", "Neues Spiel?\nEs geht verloren."},
        {"Say \"hi\" \\ there", "Sag \"hallo\" \\ da"},
        {"Sound", nullptr},  // fuzzy
        {"Language: %s", "Sprache: %s"},
        {"Hint", nullptr},  // untranslated
        {"", nullptr},      // the header is no text
    };
    for (const Case& k : cases) {
        const std::string* found = c.find(k.english);
        if (!k.expected) {
            EXPECT_EQ(found, nullptr) << k.english;
        } else {
            ASSERT_NE(found, nullptr) << k.english;
            EXPECT_EQ(*found, k.expected);
        }
    }
    // Music, the new game question, the quoted phrase and the language line. The fuzzy, the
    // untranslated and the header entry are not counted.
    EXPECT_EQ(c.size(), 4u);
}

TEST(Catalog, TrFallsBackToEnglish) {
    Catalog c;
    std::string error;
    ASSERT_TRUE(c.parse("msgid \"Yes\"\nmsgstr \"Ja\"\n", "de.po", error));
    assetgen::useCatalog(&c);
    EXPECT_STREQ(assetgen::tr("Yes"), "Ja");
    EXPECT_STREQ(assetgen::tr("No"), "No");
    // tr() takes no catalog, so the installed one is shared state, and it points at the local `c`.
    // It has to be taken out before `c` goes out of scope.
    assetgen::useCatalog(nullptr);
    EXPECT_STREQ(assetgen::tr("Yes"), "Yes");
}

TEST(Catalog, RefusesWhatIsNoCatalogAndNamesTheLine) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b\nmsgid \"c\"\n", "de.po:2"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "de.po:2"},
        {"msgid \"a\"\nmsgid_plural \"as\"\n", "de.po:2"},
        {"\"stray\"\n", "de.po:1"},
        {"msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"b\"\n", "de.po:1"},
    };
    for (const Case& k : cases) {
        Catalog c;
        std::string error;
        EXPECT_FALSE(c.parse(k.text, "de.po", error)) << k.text;
        // rfind with position 0 matches only at the very beginning, so the error must start with
        // the name and line.
        EXPECT_EQ(error.rfind(k.where, 0), 0u) << k.text << " -> " << error;
    }
    Catalog missing;
    std::string error;
    EXPECT_FALSE(missing.read("/nonexistent/xx.po", error));
    EXPECT_NE(error.find("/nonexistent/xx.po"), std::string::npos);
}

}  // namespace
