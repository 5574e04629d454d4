// The archives of the larger scales read back beside res/images.dat: the
// same entries, each picture exactly the scale times its 1x size, and the
// same language entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "framework/images/image_table.h"
#include "generated_files.h"

namespace {

using assets_test::openArchive;

std::string scaledName(const std::string& stem, int scale) {
    return scale == 1 ? stem + ".dat" : stem + "@" + std::to_string(scale) + "x.dat";
}

// Every entry of `base` is in `scaled`, `scale` times its size, of the same
// kind and colour key; nothing more is.
void expectScaledCopy(QF_ImageDir& base, QF_ImageDir& scaled, int scale) {
    ASSERT_EQ(scaled.count(), base.count());
    for (int n = 0; n < base.count(); ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        QF_ImageI* one = base.imageAt(n);
        QF_ImageI* big = scaled.imageAt(n);
        ASSERT_EQ(one == nullptr, big == nullptr);
        if (!one) continue;
        EXPECT_EQ(big->width(), one->width() * scale);
        EXPECT_EQ(big->height(), one->height() * scale);
        EXPECT_EQ(big->isAnimated(), one->isAnimated());
        EXPECT_EQ(big->hasColourKey(), one->hasColourKey());
    }
}

TEST(ScaledArchives, HoldEveryPictureAtItsScaledSize) {
    const auto res = assets_test::resFolder();
    REQUIRE_GENERATED(res / "images.dat");
    auto base = openArchive(res / "images.dat");
    ASSERT_TRUE(base);
    for (int scale : {2, 3, 4}) {
        SCOPED_TRACE("at " + std::to_string(scale) + "x");
        auto scaled = openArchive(res / scaledName("images", scale));
        ASSERT_TRUE(scaled);
        expectScaledCopy(*base, *scaled, scale);
    }
}

TEST(ScaledArchives, EachLanguageHasEveryScale) {
    const auto lang = assets_test::resFolder() / "lang";
    REQUIRE_GENERATED(lang / "de.dat");
    for (const char* code : {"de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru"}) {
        auto base = openArchive(lang / scaledName(code, 1));
        ASSERT_TRUE(base) << code;
        for (int scale : {2, 3, 4}) {
            SCOPED_TRACE(std::string(code) + " at " + std::to_string(scale) + "x");
            auto scaled = openArchive(lang / scaledName(code, scale));
            ASSERT_TRUE(scaled);
            expectScaledCopy(*base, *scaled, scale);
        }
    }
}

}  // namespace
