// The whole game in the locale's language: with LANG=de_DE.UTF-8 the main
// menu shows the German archive's buttons where the English run shows the
// English ones; a language without a catalog, or a damaged archive, shows
// English.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/common/picture_numbers.h"
#include "language_pictures.h"

namespace {

namespace pic = velmora::picture;
using language_test::find;
using language_test::pictureOf;

class LanguageRunTest : public language_test::LanguageRunTest {
protected:
    // The main menu's last frame with only LANG set.
    qf::platform::PresentedFrame menuWith(const char* lang) {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::unsetenv("LANGUAGE");
        ::setenv("LANG", lang, 1);
        EXPECT_EQ(runUntilClosedAt(2), 0);
        ::setenv("LC_ALL", "C", 1);
        EXPECT_FALSE(platform.frames().empty());
        // A fatal assertion cannot be used in a function that returns a value, so an empty frame
        // stands in after the failure.
        return platform.frames().empty() ? qf::platform::PresentedFrame{}
                                         : platform.frames().back();
    }
};

// The main menu's buttons of both archives, for the frames to show.
struct Buttons {
    std::unique_ptr<QF_StaticImageI> english, german;
};

Buttons menuButtons(int number) {
    // The order must match the members, english first; both have the same type, so a swap would
    // compile.
    return {pictureOf("res/images.dat", number), pictureOf("res/lang/de.dat", number)};
}

TEST_F(LanguageRunTest, AGermanLocaleShowsTheGermanMenu) {
    const auto de = menuWith("de_DE.UTF-8");
    for (int number : {pic::kNewGame, pic::kOptions, pic::kExit}) {
        const Buttons b = menuButtons(number);
        ASSERT_TRUE(b.english && b.german) << number;
        EXPECT_TRUE(find(de, *b.german)) << "the German button " << number;
        // Finding the German button alone would not show that it replaced the English one.
        EXPECT_FALSE(find(de, *b.english)) << "the English button " << number;
    }
}

TEST_F(LanguageRunTest, ALocaleWithoutCatalogShowsEnglish) {
    const auto xx = menuWith("xx");
    for (int number : {pic::kNewGame, pic::kOptions, pic::kExit}) {
        const Buttons b = menuButtons(number);
        ASSERT_TRUE(b.english && b.german) << number;
        EXPECT_TRUE(find(xx, *b.english)) << "the English button " << number;
        EXPECT_FALSE(find(xx, *b.german)) << "the German button " << number;
    }
}

TEST_F(LanguageRunTest, ADamagedLanguageArchiveShowsEnglishAndSaysSo) {
    const auto res = folder_ / "res";
    std::filesystem::create_directories(res / "lang");
    std::filesystem::copy_file("res/images.dat", res / "images.dat");
    std::filesystem::copy_file("res/lang/de.dat", res / "lang/de.dat");
    // Half the German archive remains, while the English one beside it is whole, so there is
    // something to fall back on.
    std::filesystem::resize_file(res / "lang/de.dat",
                                 std::filesystem::file_size(res / "lang/de.dat") / 2);
    // Must come before the run, so that the program looks in the test's folder; pictureOf() still
    // reads the build's own archive.
    platform.setExecutableDir(folder_.string() + "/");
    auto english = pictureOf("res/images.dat", pic::kNewGame);
    ASSERT_TRUE(english);

    ::testing::internal::CaptureStderr();
    const auto de = menuWith("de_DE.UTF-8");
    // Fetched right after the run, which ends the capture before the checks can print.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("lang/de.dat"), std::string::npos) << said;
    EXPECT_TRUE(find(de, *english)) << "the English New Game button";
}

// The language chosen in the options shows when OK is pressed: the menu
// it goes back to is German, and back on Automatic (English here) the
// German pictures give way to the English ones again.
TEST_F(LanguageRunTest, TheLanguageChosenInTheOptionsShowsOnOk) {
    expectGermanThenEnglish("res/images.dat", "res/lang/de.dat", 640);
}

}  // namespace
