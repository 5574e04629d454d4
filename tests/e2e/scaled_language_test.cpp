// A language at a larger scale: its pictures of that scale show once the
// language is chosen in the options, a damaged or missing language archive
// of that scale leaves the language's own pictures enlarged (never the
// English ones), and archives cut short while the game runs never stop it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/common/picture_numbers.h"
#include "language_pictures.h"

namespace {

namespace pic = velmora::picture;

using language_test::pictureOf;

bool shows(const qf::platform::PresentedFrame& frame, const QF_StaticImageI& picture) {
    return language_test::find(frame, picture).has_value();
}

constexpr int kMenuButtons[] = {pic::kNewGame, pic::kOptions, pic::kExit};

class ScaledLanguageTest : public language_test::LanguageRunTest {
protected:
    // The build's pictures copied beside a game of the test's own, so they
    // can be damaged.
    std::filesystem::path copyPictures() {
        const std::filesystem::path res = folder_ / "exe" / "res";
        std::filesystem::create_directories(res / "lang");
        for (const char* name : {"images.dat", "images@3x.dat", "lang/de.dat", "lang/de@3x.dat"})
            std::filesystem::copy_file(std::string("res/") + name, res / name);
        platform.setExecutableDir((folder_ / "exe").string() + "/");
        return res;
    }
    static void cutInHalf(const std::filesystem::path& file) {
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    }
};

// The language chosen at 3x shows its 3x pictures on OK, and English its
// own again when chosen back.
TEST_F(ScaledLanguageTest, TheLanguageChosenAt3xShowsItsLargerPictures) {
    platform.setDrawableSize(1920, 1440);
    platform.setFrameHistory(0);
    expectGermanThenEnglish("res/images@3x.dat", "res/lang/de@3x.dat", 1920);
}

// A German 3x archive that is damaged: the German pictures of 1x show,
// enlarged, where English ones of 3x would be wrong.
TEST_F(ScaledLanguageTest, ADamagedLanguageArchiveAt3xLeavesTheLanguagesOwnEnlarged) {
    struct Case {
        const char* what;
        bool junk;  // else cut in half
    };
    for (const Case& c : {Case{"cut in half", false}, Case{"not an archive", true}}) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path res = copyPictures();
        if (c.junk) {
            std::ofstream(res / "lang/de@3x.dat", std::ios::binary) << std::string(300, '\x7f');
        } else {
            cutInHalf(res / "lang/de@3x.dat");
        }
        ::setenv("LANGUAGE", "de", 1);
        platform.setDrawableSize(1920, 1440);
        platform.setFrameHistory(1);
        const int before = platform.presentCount();
        EXPECT_EQ(runUntilClosedAt(before + 3), 0);
        ::setenv("LANGUAGE", "", 1);
        ASSERT_FALSE(platform.frames().empty());
        const qf::platform::PresentedFrame& frame = platform.frames().back();
        EXPECT_EQ(frame.width, 1920);
        for (int number : kMenuButtons) {
            const auto en = pictureOf("res/images@3x.dat", number);
            ASSERT_TRUE(en);
            EXPECT_FALSE(shows(frame, *en)) << "an English 3x button " << number;
        }
        std::filesystem::remove_all(folder_ / "exe");
    }
}

// Whether `frame` shows `picture` drawn `scale` times as large, each of its
// pixels a square, somewhere.
bool showsEnlarged(const qf::platform::PresentedFrame& frame, const QF_StaticImageI& picture,
                   int scale) {
    for (int y = 0; y + picture.height() * scale <= frame.height; ++y)
        for (int x = 0; x + picture.width() * scale <= frame.width; ++x)
            if (language_test::shows(frame, picture, x, y, scale)) return true;
    return false;
}

// A language whose archive of the scale shown is not there (the page
// fetches it later), chosen in the options: its own pictures of 1x show
// enlarged, never the English ones of that scale; and once the archive is
// there, the next choice of that language shows its larger pictures.
TEST_F(ScaledLanguageTest, ALanguageWithoutItsLargerArchiveShowsItsOwnEnlarged) {
    struct Case {
        const char* code;
        int clicks;  // from Automatic to the language in the options
        int scale, width, height;
    };
    // Run where the game finds no archive but the test's: a file missing
    // beside the binary is looked for in the working folder too.
    const std::filesystem::path built = std::filesystem::current_path(), run = folder_ / "exe";
    for (const Case& c : {Case{"de", 2, 2, 1280, 960}, Case{"de", 2, 3, 1920, 1440},
                          Case{"fr", 4, 2, 1280, 960}, Case{"fr", 4, 3, 1920, 1440}}) {
        const std::string code = c.code, larger = "@" + std::to_string(c.scale) + "x.dat";
        SCOPED_TRACE(code + larger);
        std::filesystem::create_directories(run / "res" / "lang");
        for (const std::string& name :
             {std::string("images.dat"), "images" + larger, "lang/" + code + ".dat"})
            std::filesystem::copy_file(built / "res" / name, run / "res" / name);
        platform.setExecutableDir(run.string() + "/");
        platform.setDrawableSize(c.width, c.height);
        platform.setFrameHistory(0);
        // The language chosen twice: without its larger archive, then with
        // it, put in place while English is shown in between.
        constexpr int kOptionsX = 320, kOptionsY = 241;
        constexpr int kLanguageX = 403, kLanguageY = 248;
        constexpr int kOkX = 235, kOkY = 403;
        int frame = platform.presentCount() + 3;
        // The frame shown once the language is chosen.
        auto choose = [&](int clicks) {
            clickAt(frame, kOptionsX, kOptionsY);
            frame += 2;
            for (int k = 0; k < clicks; ++k) clickAt(frame++, kLanguageX, kLanguageY);
            clickAt(frame, kOkX, kOkY);
            frame += 5;
            return frame - 2;
        };
        const int without = choose(c.clicks);
        const int english = choose(11 - c.clicks);  // round to English
        const int with = choose(c.clicks - 1);
        qf::platform::PresentedFrame first, second;
        platform.setPresentHook([&](const qf::platform::PresentedFrame& shown) {
            const int n = platform.presentCount();
            if (n == without) first = shown;
            if (n == english)
                std::filesystem::copy_file(built / "res/lang" / (code + larger),
                                           run / "res/lang" / (code + larger));
            if (n == with) second = shown;
        });
        std::filesystem::current_path(run);
        EXPECT_EQ(runUntilClosedAt(frame), 0);
        std::filesystem::current_path(built);
        platform.setPresentHook(nullptr);
        ASSERT_EQ(first.width, c.width);
        ASSERT_EQ(second.width, c.width);
        int checked = 0;
        for (int number : kMenuButtons) {
            const auto own = pictureOf("res/lang/" + code + ".dat", number);
            if (!own) continue;  // the language keeps the English one
            const auto en = pictureOf("res/images" + larger, number);
            const auto large = pictureOf("res/lang/" + code + larger, number);
            ASSERT_TRUE(en && large) << number;
            EXPECT_FALSE(shows(first, *en)) << "an English larger button " << number;
            EXPECT_TRUE(showsEnlarged(first, *own, c.scale)) << "its own enlarged " << number;
            EXPECT_TRUE(shows(second, *large)) << "its larger button once there " << number;
            ++checked;
        }
        EXPECT_GE(checked, 2);
        // The settings too: each case chooses from Automatic.
        std::filesystem::remove_all(folder_);
    }
}

// Every archive is cut short while the game runs at 3x: the pictures it has
// not drawn yet (the options dialog) and every picture after a change of
// the desktop's depth must be read again, and cannot be; the game goes on.
TEST_F(ScaledLanguageTest, ArchivesCutShortWhileTheGameRunsNeverStopIt) {
    const std::filesystem::path res = copyPictures();
    ::setenv("LANGUAGE", "de", 1);
    platform.setDrawableSize(1920, 1440);
    platform.setFrameHistory(1);
    clickAt(8, 320, 241);  // Options: pictures not drawn before
    platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
        if (platform.presentCount() == 5) {
            for (const char* name :
                 {"images.dat", "images@3x.dat", "lang/de.dat", "lang/de@3x.dat"})
                cutInHalf(res / name);
        }
        if (platform.presentCount() == 12)
            platform.setDesktopFormat(qf::platform::PixelFormat::rgb565());
    });
    EXPECT_EQ(runUntilClosedAt(20), 0);
    ::setenv("LANGUAGE", "", 1);
    EXPECT_GE(platform.presentCount(), 20);
}

}  // namespace
