// The generated glyph strips as the game uses them: through the bitmap
// table of a display device, read by the framework's bitmap fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/core/qf_string.h"
#include "framework/core/window.h"
#include "framework/images/bitmap.h"
#include "framework/images/bitmap_font.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/image_table.h"
#include "generated_files.h"
#include "support/headless_fixture.h"

namespace {

class FontsTest : public HeadlessTest {
protected:
    void SetUp() override {
        const auto path = assets_test::resFolder() / "images.dat";
        REQUIRE_GENERATED(path);
        file_ = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file_, nullptr);
        app_ = QF_Application::createApplication(nullptr);
        device_ = QF_DisplayDevice::createDisplayDevice(app_, 640, 480, &window_);
        ASSERT_NE(device_, nullptr);
        images_ = QF_ImageTable::create(file_);
        ASSERT_NE(images_, nullptr);
        images_->loadAll();
        bitmaps_ = QF_BitmapTable::create(device_, images_, 1);
        ASSERT_NE(bitmaps_, nullptr);
        bitmaps_->keepImages();
    }
    void TearDown() override {
        delete bitmaps_;
        delete images_;
        delete window_;
        delete device_;
        delete app_;
        if (file_) std::fclose(file_);
    }

    std::FILE* file_ = nullptr;
    QF_Application* app_ = nullptr;
    QF_DisplayDevice* device_ = nullptr;
    QF_Window* window_ = nullptr;
    QF_ImageTable* images_ = nullptr;
    QF_BitmapTable* bitmaps_ = nullptr;
};

struct FontCase {
    int picture;
    int spacing;    // what the game sets
    int maxHeight;  // the smallest box the game draws it in
};

TEST_F(FontsTest, StripsGiveEveryPrintableGlyphAndFitTheirBoxes) {
    const FontCase cases[] = {
        {113, -4, 26},  // records rows are 26 high
        {115, -2, 40},  // the score panel
        {114, -1, 36},  // the edit box frame
    };
    for (const FontCase& c : cases) {
        QF_StaticBitmap* strip = bitmaps_->getBitmap(c.picture);
        ASSERT_NE(strip, nullptr) << c.picture;
        EXPECT_TRUE(strip->isPaletteBitmap()) << c.picture;
        EXPECT_TRUE(strip->hasColourKey()) << c.picture;
        QF_BitmapFont font(strip);
        ASSERT_NE(font.font(), nullptr) << c.picture;
        font.setSpacing(c.spacing);
        const QF_BitmapFontI& f = *font.font();
        EXPECT_LE(f.glyphHeight(), c.maxHeight) << c.picture;
        EXPECT_GE(f.glyphHeight(), 14) << c.picture;  // readable at 640 by 480
        // Every printable ASCII character has a glyph that advances the
        // text, the space included; glyphs stay inside the strip.
        for (int code = 32; code < 127; ++code) {
            const auto& g = f.glyph(static_cast<unsigned char>(code));
            EXPECT_GT(g.width + c.spacing, 0) << c.picture << " code " << code;
            EXPECT_LE(g.column + g.width, strip->width()) << c.picture << " code " << code;
        }
        // Latin-1 letters for names typed with accents.
        for (int code : {0xC4, 0xE9, 0xF1, 0xFC})
            EXPECT_GT(f.glyph(static_cast<unsigned char>(code)).width, 0) << c.picture << " code " << code;
        // Wide letters are wider than narrow ones.
        EXPECT_GT(f.glyph('W').width, f.glyph('i').width) << c.picture;
    }
}

TEST_F(FontsTest, TheScoreFitsItsPanel) {
    QF_BitmapFont score(bitmaps_->getBitmap(115));
    ASSERT_NE(score.font(), nullptr);
    score.setSpacing(-2);
    QF_StaticBitmap* panel = bitmaps_->getBitmap(111);
    ASSERT_NE(panel, nullptr);
    const QF_String text("99999999");
    EXPECT_LE(score.measureText(&text, 8), panel->width() - 4);
    EXPECT_LE(score.font()->glyphHeight(), panel->height());
}

TEST_F(FontsTest, LevelAndMovesFitTheirLabels) {
    QF_BitmapFont font(bitmaps_->getBitmap(113));
    ASSERT_NE(font.font(), nullptr);
    font.setSpacing(-4);
    const QF_String text("999");
    // Right-aligned in a 100-pixel label over the level panel, beside the
    // panel's own captions.
    EXPECT_LE(font.measureText(&text, 3), 40);
    EXPECT_LE(font.font()->glyphHeight(), 28);
}

}  // namespace
