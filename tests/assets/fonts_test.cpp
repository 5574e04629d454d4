// The generated glyph strips as the game uses them: through the bitmap
// table of a display device, read by the framework's bitmap fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>
#include <string>

#include "framework/components/attributes.h"
#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/pixel_format.h"
#include "framework/core/qf_string.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "framework/images/bitmap.h"
#include "framework/images/bitmap_font.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/image_table.h"
#include "game/board/saved_game.h"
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
        // The letters of every language the game ships, for names.
        const std::u32string letters =
            U"ÄÖÜäöüßẞ ÀÂÇÉÈÊËÎÏÔŒÙÛŸàâçéèêëîïôœùûÿ ÁÍÑÓÚáíñóú¿¡ ÃÕãõ ĲĳÌÒìò "
            U"ĄĆĘŁŃŚŹŻąćęłńśźż АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
        for (char32_t code : letters)
            EXPECT_GT(f.glyph(code).width, 0)
                << c.picture << " code " << std::hex << static_cast<std::uint32_t>(code);
        // Wide letters are wider than narrow ones.
        EXPECT_GT(f.glyph('W').width, f.glyph('i').width) << c.picture;
    }
}

TEST_F(FontsTest, TheScoreFitsItsPanel) {
    // The score font holds the scores of long games, the widest digit in
    // every place; the panel draws any wider score in the board font, which
    // holds the largest score there is in the same way.
    struct Case {
        int picture, spacing;
        std::size_t digits;
    } cases[] = {{115, -2, 7}, {113, -4, std::to_string(kMaxScore).size()}};
    QF_StaticBitmap* panel = bitmaps_->getBitmap(111);
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        QF_BitmapFont font(bitmaps_->getBitmap(c.picture));
        ASSERT_NE(font.font(), nullptr) << c.picture;
        font.setSpacing(c.spacing);
        int widest = 0;
        for (char d = '0'; d <= '9'; ++d) {
            const QF_String digit(std::string(1, d).c_str());
            widest = std::max(widest, font.measureText(&digit, 1));
        }
        EXPECT_LE(widest * static_cast<int>(c.digits), panel->width() - 4) << c.picture;
        EXPECT_LE(font.font()->glyphHeight(), panel->height()) << c.picture;
    }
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

// The level panel with its two numbers drawn as the board draws them:
// picture 150 at (36, 290), then font 113 right-aligned and centred in the
// labels' boxes, 100 by 28 at (38, 290) and (38, 318). Its words are in the
// numbers' light lettering, so each line's light pixels show where the word
// and the number stand.
TEST_F(FontsTest, TheLevelPanelsWordsAndNumbersStandAsOneLine) {
    QF_StaticBitmap* panel = bitmaps_->getBitmap(150);
    ASSERT_NE(panel, nullptr);
    QF_BitmapFont font(bitmaps_->getBitmap(113));
    ASSERT_NE(font.font(), nullptr);
    font.setSpacing(-4);
    _QF_DisplayDeviceI* dd = implOf<_QF_DisplayDeviceI>(device_);
    std::unique_ptr<QF_ddSurface> target(QF_ddSurface::createOffscreen(
        dd, 640, 480, nullptr, false, 0, "panel", dd->getPrimarySurface()));
    ASSERT_NE(target, nullptr);
    const int left = 36, right = left + panel->width();
    const char* widest[] = {"100", "64"};
    for (int line = 0; line < 2; ++line) {
        const int top = 290 + 28 * line;
        SCOPED_TRACE(widest[line]);
        target->fillSurface(QF_Colour::rgb(0, 0, 0));
        panel->draw(target.get(), left, 290, 0, 0, 0, 0, 0);
        const QF_String number(widest[line]);
        font.drawText(target.get(), 38, top, 100, 28, &number, QF_ALIGN_RIGHT, QF_ALIGN_MIDDLE, 0,
                      false);
        int pitch = 0;
        const std::uint8_t* pixels = target->lock(&pitch);
        const QF_PixelFormat& format = target->getPixelFormat();
        const int bytes = format.bytesPerPixel();
        auto light = [&](int x, int y) {
            const QF_Colour c = qf::pixels::toColour(
                format, qf::pixels::readPixel(pixels + y * pitch + x * bytes, bytes));
            return c.red + c.green + c.blue > 3 * 180;
        };
        // Columns with light pixels in this line, and each column's lowest.
        std::vector<int> bottom(640, -1);
        for (int x = left; x < right; ++x)
            for (int y = top; y < top + 28; ++y)
                if (light(x, y)) bottom[x] = y;
        int first = right, last = left;
        for (int x = left; x < right; ++x)
            if (bottom[x] >= 0) first = std::min(first, x), last = std::max(last, x);
        ASSERT_LT(first, last);
        // The widest gap of dark columns parts the word from the number.
        int gapStart = first, gapLength = 0;
        for (int x = first; x <= last;) {
            int run = 0;
            while (x + run <= last && bottom[x + run] < 0) ++run;
            if (run > gapLength) gapStart = x, gapLength = run;
            x += run ? run : 1;
        }
        EXPECT_GE(gapLength, 6) << "word and number run together";
        // As far in from the panel's left edge as the number ends from its right.
        EXPECT_NEAR(first - left, right - 1 - last, 1) << "margins";
        // Both stand on one baseline.
        const int wordBottom = *std::max_element(bottom.begin() + first, bottom.begin() + gapStart);
        const int numberBottom =
            *std::max_element(bottom.begin() + gapStart, bottom.begin() + last + 1);
        EXPECT_NEAR(wordBottom, numberBottom, 1);
    }
}

}  // namespace
