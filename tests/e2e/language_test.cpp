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

#include "framework/images/image_table.h"
#include "game/common/picture_numbers.h"
#include "game_run_fixture.h"

namespace {

namespace pic = velmora::picture;

struct Spot {
    int x, y;
};

std::unique_ptr<QF_StaticImageI> pictureOf(const char* archive, int number) {
    std::FILE* f = std::fopen(archive, "rb");
    if (!f) return nullptr;
    QF_ImageDir dir(f);
    std::fclose(f);
    dir.imageAt(number);
    QF_DirectoryEntry* entry = dir.entry(number);
    return entry ? entry->takeImage() : nullptr;
}

// The keyed picture's drawn pixels as they are in `frame` at (x, y).
bool shows(const qf::platform::PresentedFrame& frame, const QF_StaticImageI& picture, int x,
           int y) {
    QF_Colour key;
    picture.colourKeyColour(&key);
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const QF_Colour c = picture.dib()->colourAt(px, py);
            if (picture.hasColourKey() && c.value() == key.value()) continue;
            const std::uint32_t rgb =
                std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
            if (frame.rgb(x + px, y + py) != rgb) return false;
        }
    return true;
}

std::optional<Spot> find(const qf::platform::PresentedFrame& frame,
                         const QF_StaticImageI& picture) {
    for (int y = 0; y + picture.height() <= frame.height; ++y)
        for (int x = 0; x + picture.width() <= frame.width; ++x)
            if (shows(frame, picture, x, y)) return Spot{x, y};
    return std::nullopt;
}

class LanguageRunTest : public GameRunTest {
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
        return platform.frames().empty() ? qf::platform::PresentedFrame{}
                                         : platform.frames().back();
    }
};

// The main menu's buttons of both archives, for the frames to show.
struct Buttons {
    std::unique_ptr<QF_StaticImageI> english, german;
};

Buttons menuButtons(int number) {
    return {pictureOf("res/images.dat", number), pictureOf("res/lang/de.dat", number)};
}

TEST_F(LanguageRunTest, AGermanLocaleShowsTheGermanMenu) {
    const auto de = menuWith("de_DE.UTF-8");
    for (int number : {pic::kNewGame, pic::kOptions, pic::kExit}) {
        const Buttons b = menuButtons(number);
        ASSERT_TRUE(b.english && b.german) << number;
        EXPECT_TRUE(find(de, *b.german)) << "the German button " << number;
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
    std::filesystem::resize_file(res / "lang/de.dat",
                                 std::filesystem::file_size(res / "lang/de.dat") / 2);
    platform.setExecutableDir(folder_.string() + "/");
    auto english = pictureOf("res/images.dat", pic::kNewGame);
    ASSERT_TRUE(english);

    ::testing::internal::CaptureStderr();
    const auto de = menuWith("de_DE.UTF-8");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("lang/de.dat"), std::string::npos) << said;
    EXPECT_TRUE(find(de, *english)) << "the English New Game button";
}

// The language chosen in the options shows when OK is pressed: the menu
// it goes back to is German, and back on Automatic (English here) the
// German pictures give way to the English ones again.
TEST_F(LanguageRunTest, TheLanguageChosenInTheOptionsShowsOnOk) {
    constexpr int kOptionsX = 320, kOptionsY = 241;
    constexpr int kLanguageX = 403, kLanguageY = 248;
    constexpr int kOkX = 235, kOkY = 403;
    clickAt(3, kOptionsX, kOptionsY);
    clickAt(5, kLanguageX, kLanguageY);  // Automatic to English
    clickAt(6, kLanguageX, kLanguageY);  // to German
    clickAt(7, kOkX, kOkY);
    clickAt(12, kOptionsX, kOptionsY);
    for (int k = 0; k < 8; ++k) clickAt(14 + k, kLanguageX, kLanguageY);  // round to Automatic
    clickAt(23, kOkX, kOkY);
    qf::platform::PresentedFrame german, english;
    platform.setPresentHook([&](const qf::platform::PresentedFrame& frame) {
        if (platform.presentCount() == 10) german = frame;
        if (platform.presentCount() == 26) english = frame;
    });
    EXPECT_EQ(runUntilClosedAt(28), 0);
    for (int number : {pic::kNewGame, pic::kOptions, pic::kExit}) {
        const Buttons b = menuButtons(number);
        ASSERT_TRUE(b.english && b.german) << number;
        EXPECT_TRUE(find(german, *b.german)) << "the German button " << number;
        EXPECT_FALSE(find(german, *b.english)) << "the English button " << number;
        EXPECT_TRUE(find(english, *b.english)) << "English again: " << number;
        EXPECT_FALSE(find(english, *b.german)) << "no German left: " << number;
    }
}

}  // namespace
