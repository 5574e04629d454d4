// Which language a run shows: the environment as gettext reads it, the
// shipped catalogs with their fallbacks, and the stored choice above both.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/app/language.h"
#include "game/persistence/game_key.h"
#include "game/persistence/hive.h"
#include "game/persistence/language_choice.h"

namespace {

using Environment = std::map<std::string, std::string>;

// Follows the choice of language from environment variables to a result, without touching the real
// environment: a map wrapped as an EnvironmentReader stands in for it. localeLanguages turns the
// variables into an ordered list of wanted names, pickLanguage finds the first that can be served
// from the shipped ones, and runLanguage puts the stored choice ahead of both. An empty result
// means English throughout.
velmora::EnvironmentReader reader(const Environment& env) {
    // The lambda keeps its own copy of the map, so the returned pointers refer to that copy and do
    // not depend on the caller's map.
    return [env](const char* name) -> const char* {
        auto it = env.find(name);
        // Null for an unset variable, as getenv gives it. A variable set to an empty text returns
        // "" instead, and the LC_ALL case below needs that difference.
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

struct LocaleCase {
    Environment env;
    // The names before they are compared with what is shipped, so unknown ones such as "xx" are
    // still in it.
    std::vector<std::string> wanted;
    std::string shown;  // empty: English
};

TEST(LocaleLanguages, FollowGettextsOrderAndFallBack) {
    // Codeset and modifier are cut off, C and POSIX become "en", and an empty variable counts as
    // unset. LC_ALL beats LC_MESSAGES, which beats LANG. The last case traces the whole way: "xx"
    // is not shipped, es_MX is not either, but its language part "es" is.
    const LocaleCase cases[] = {
        {{}, {}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}, "de"},
        {{{"LANG", "pt_BR.UTF-8"}}, {"pt_BR"}, "pt_BR"},
        // pt_PT falls back to "pt", which is not shipped.
        {{{"LANG", "pt_PT.UTF-8"}}, {"pt_PT"}, ""},
        {{{"LANG", "ru_RU.KOI8-R@latin"}}, {"ru_RU"}, "ru"},
        {{{"LANG", "xx"}}, {"xx"}, ""},
        {{{"LANG", "C.UTF-8"}}, {"en"}, ""},
        {{{"LANG", "POSIX"}}, {"en"}, ""},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}}, {"it_IT"}, "it"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "nl_NL"}}, {"nl_NL"}, "nl"},
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, {"fr_FR"}, "fr"},
        // LANGUAGE's list comes first; names that are not shipped are passed.
        {{{"LANGUAGE", "xx:pl:de"}, {"LANG", "fr_FR"}}, {"xx", "pl", "de", "fr_FR"}, "pl"},
        {{{"LANGUAGE", "::es::"}}, {"es"}, "es"},
        // English anywhere before a shipped language ends the search.
        {{{"LANGUAGE", "en_GB:de"}}, {"en_GB", "de"}, ""},
        {{{"LANGUAGE", "xx"}, {"LANG", "es_MX.UTF-8"}}, {"xx", "es_MX"}, "es"},
    };
    for (const LocaleCase& c : cases) {
        std::string name;
        // Spells out the variables so that a failure shows which case it was.
        for (const auto& [k, v] : c.env) name += k + "=" + v + " ";
        const auto wanted = velmora::localeLanguages(reader(c.env));
        EXPECT_EQ(wanted, c.wanted) << name;
        EXPECT_EQ(velmora::pickLanguage(wanted, velmora::shippedLanguages()), c.shown) << name;
    }
}

TEST(ShippedLanguages, AreTheCatalogsOfThePoFolder) {
    // The comparison includes the order, which is alphabetical. There is "pt_BR" but no plain
    // "pt", and the pt_PT case above rests on that.
    const std::vector<std::string> expected = {"de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru"};
    EXPECT_EQ(velmora::shippedLanguages(), expected);
}

class StoredChoiceTest : public ::testing::Test {
protected:
    StoredChoiceTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("velmora-language-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          store_(folder_.string()) {
        // Clears what an earlier run with the same process id may have left, so each test begins
        // with nothing stored.
        std::filesystem::remove_all(folder_);
    }
    ~StoredChoiceTest() override { std::filesystem::remove_all(folder_); }

    // Writes the value directly and so goes around the checks of writeLanguageChoice. The tests
    // use it to store what that function would refuse.
    void storeRaw(const std::string& value) {
        ASSERT_TRUE(velmora::openGameKey(store_)->set("Language", velmora::kRegString, value.data(),
                                                      value.size()));
    }

    // Must stay declared before store_, which is built from it: members are initialised in the
    // order of declaration.
    std::filesystem::path folder_;
    velmora::CSettingsStore store_;
};

TEST_F(StoredChoiceTest, RoundTripsAndRefusesWhatIsNoCode) {
    EXPECT_EQ(velmora::readLanguageChoice(store_), "");
    ASSERT_TRUE(velmora::writeLanguageChoice("pt_BR", store_));
    EXPECT_EQ(velmora::readLanguageChoice(store_), "pt_BR");
    // Storing the empty code is allowed and reads back the same as nothing stored.
    ASSERT_TRUE(velmora::writeLanguageChoice("", store_));
    EXPECT_EQ(velmora::readLanguageChoice(store_), "");
    for (const char* bad : {"../de", "de/x", "d e", "de\n", "verylongcode"}) {
        EXPECT_FALSE(velmora::writeLanguageChoice(bad, store_)) << bad;
        // The refused text is stored anyway, because a settings file can be edited by hand: the
        // reading side has to turn it away as well.
        storeRaw(bad);
        EXPECT_EQ(velmora::readLanguageChoice(store_), "") << bad;
    }
}

TEST_F(StoredChoiceTest, TheStoredChoiceRulesOverTheLocale) {
    const Environment german = {{"LANG", "de_DE.UTF-8"}};
    struct Case {
        const char* stored;
        std::string shown;
    } cases[] = {
        {nullptr, "de"},                            // nothing stored: the locale
        {"", "de"},                                 // automatic
        {"fr", "fr"},    {"en", ""}, {"xx", "de"},  // a language no longer shipped
    };
    // The cases share one store and a null case does not clear it, so the one with nothing stored
    // has to come first. A stored "en" gives English despite the German locale, whereas "xx" falls
    // back to that locale.
    for (const Case& c : cases) {
        if (c.stored) storeRaw(c.stored);
        EXPECT_EQ(velmora::runLanguage(store_, reader(german)), c.shown)
            << (c.stored ? c.stored : "(none)");
    }
}

}  // namespace
