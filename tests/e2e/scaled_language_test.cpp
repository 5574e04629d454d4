// A language at a larger scale: its pictures of that scale show once the
// language is chosen in the options, a damaged language archive of that
// scale leaves the language's own pictures enlarged (never the English
// ones), and archives cut short while the game runs never stop it.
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
