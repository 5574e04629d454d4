// The browser's languages become the desktop's LANGUAGE list, so that the
// game's own choice of language (language.cpp) works the same in a page.
#include "framework/platform/web/browser_languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> tags;
    std::string list;
};

class BrowserLanguagesTest : public testing::TestWithParam<Case> {};

TEST_P(BrowserLanguagesTest, BecomeTheLanguageList) {
    EXPECT_EQ(qf::platform::web::languageList(GetParam().tags), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Tags, BrowserLanguagesTest,
                         testing::Values(
                             // A region's letters are upper case, as in the shipped "pt_BR".
                             Case{{"de-DE", "de", "en-US", "en"}, "de_DE:de:en_US:en"},
                             Case{{"pt-br"}, "pt_BR"}, Case{{"PT-BR"}, "pt_BR"},
                             // A script is skipped, the region after it kept; a numeric region.
                             Case{{"zh-Hant-TW"}, "zh_TW"}, Case{{"es-419"}, "es_419"},
                             // Variants and extensions without a region add nothing.
                             Case{{"de-1996"}, "de"}, Case{{"en-x-private"}, "en"},
                             // What is no language name is left out, the rest kept.
                             Case{{"", "*", "fr"}, "fr"}, Case{{"d:e", "nl"}, "nl"},
                             Case{{"e"}, ""}, Case{{"deutsch"}, ""}, Case{{"de-D:E"}, ""},
                             Case{{}, ""}));

}  // namespace
