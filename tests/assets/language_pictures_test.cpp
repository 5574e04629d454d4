// The language archives the build made, one per catalog of po/LINGUAS:
// every picture in them has the size of the English one it replaces, and
// none shows ink on its outermost pixels that the English one does not, so
// no translated text runs off its picture. The menus' texts are translated
// in every language.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/image_table.h"
#include "game/common/picture_numbers.h"
#include "generated_files.h"

namespace {

using assets_test::openArchive;

namespace pic = velmora::picture;

std::vector<std::string> linguas() {
    std::vector<std::string> codes;
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/po/LINGUAS");
    std::string word;
    while (in >> word) {
        if (word[0] == '#') {
            std::getline(in, word);
            continue;
        }
        codes.push_back(word);
    }
    return codes;
}

const QF_StaticImageI* still(QF_ImageDir& dir, int number) {
    return dynamic_cast<const QF_StaticImageI*>(dir.imageAt(number));
}

// The first point of the outermost ring where the two differ, or -1.
int ringDifference(const QF_StaticImageI& a, const QF_StaticImageI& b) {
    const int w = a.width(), h = a.height();
    for (int i = 0; i < 2 * (w + h); ++i) {
        const int x = i < w ? i : i < 2 * w ? i - w : i < 2 * w + h ? 0 : w - 1;
        const int y = i < w ? 0 : i < 2 * w ? h - 1 : i < 2 * w + h ? i - 2 * w : i - 2 * w - h;
        if (a.dib()->colourAt(x, y).value() != b.dib()->colourAt(x, y).value()) return i;
    }
    return -1;
}

TEST(LanguagePictures, EveryTranslatedPictureFitsItsFixedSize) {
    REQUIRE_GENERATED(assets_test::resFolder() / "images.dat");
    auto english = openArchive(assets_test::resFolder() / "images.dat");
    ASSERT_TRUE(english);
    const auto codes = linguas();
    ASSERT_EQ(codes.size(), 8u);
    for (const std::string& code : codes) {
        const auto path = assets_test::resFolder() / "lang" / (code + ".dat");
        auto dir = openArchive(path);
        ASSERT_TRUE(dir) << path;
        int pictures = 0;
        for (int n = 0; n < dir->count(); ++n) {
            if (dir->entry(n)->recordOffset() == 0) continue;
            ++pictures;
            const QF_StaticImageI* translated = still(*dir, n);
            const QF_StaticImageI* original = still(*english, n);
            ASSERT_TRUE(translated && translated->dib()) << code << " picture " << n;
            EXPECT_FALSE(dir->entry(n)->cutShort()) << code << " picture " << n;
            ASSERT_TRUE(original && original->dib()) << code << " picture " << n;
            ASSERT_EQ(translated->width(), original->width()) << code << " picture " << n;
            ASSERT_EQ(translated->height(), original->height()) << code << " picture " << n;
            EXPECT_EQ(translated->hasColourKey(), original->hasColourKey()) << code << " " << n;
            EXPECT_EQ(ringDifference(*translated, *original), -1)
                << code << " picture " << n << " has ink on its edge";
        }
        // The main menu's first button, the help's text and the banners at least.
        for (int n :
             {pic::kNewGame, pic::kHelpTextLeft, pic::kLevelCompleteBanner, pic::kLanguageNotice})
            EXPECT_NE(dir->entry(n) ? dir->entry(n)->recordOffset() : 0, 0)
                << code << " lacks picture " << n;
        EXPECT_GT(pictures, 40) << code;
    }
}

}  // namespace
