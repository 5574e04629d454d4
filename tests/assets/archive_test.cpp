// The generated res/images.dat read back through the framework's reader:
// every picture the game draws is there, of the size its place needs.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/images/image_table.h"
#include "game/board/banner.h"
#include "game/common/picture_numbers.h"
#include "generated_files.h"

namespace {

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = assets_test::resFolder() / "images.dat";
        REQUIRE_GENERATED(path_);
        std::FILE* f = std::fopen(path_.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        dir_ = std::make_unique<QF_ImageDir>(f);
        std::fclose(f);
    }
    QF_ImageI* image(int number) { return dir_ ? dir_->imageAt(number) : nullptr; }
    RECT rectOf(int number, int x, int y) {
        QF_ImageI* i = image(number);
        return i ? RECT{x, y, x + i->width(), y + i->height()} : RECT{};
    }

    std::filesystem::path path_;
    std::unique_ptr<QF_ImageDir> dir_;
};

// Every entry the game fetches by number.
std::vector<int> neededPictures() {
    std::vector<int> n;
    for (int i = 0; i <= 31; ++i)
        if (i < 17 || (i > 19 && i != 26 && i != 27)) n.push_back(i);
    for (int i :
         {34, 36, 37, 43, 44, 45, 46, 47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57, 58,
          59, 60, 61, 62, 65, 66, 67, 68,  69,  70,  71,  72,  75,  76,  77,  78,  79,  80, 81,
          84, 85, 88, 89, 90, 91, 92, 109, 110, 111, 112, 113, 114, 115, 116, 118, 150, 151})
        n.push_back(i);
    for (int i = 119; i <= 147; ++i) n.push_back(i);
    return n;
}

TEST_F(ArchiveTest, EveryPictureTheGameDrawsIsAStaticImageWithPixels) {
    for (int number : neededPictures()) {
        QF_ImageI* i = image(number);
        ASSERT_NE(i, nullptr) << "picture " << number;
        EXPECT_FALSE(i->isAnimated()) << number;
        EXPECT_GT(i->width(), 0) << number;
        EXPECT_GT(i->height(), 0) << number;
    }
}

TEST_F(ArchiveTest, PicturesWithAFixedSize) {
    struct Case {
        int first, last, width, height;
    };
    const Case cases[] = {
        {119, 139, 54, 54},    // pieces, hidden face, overlays: the board's cells
        {151, 151, 520, 170},  // four frames of 130 by 170 in four columns
        {118, 118, 470, 480},  // the board background from x 170 to the right edge
        {112, 112, 432, 20},   // the time bar spans the eight columns
        {69, 70, 24, 24},      // the volume formula counts a 24-pixel thumb
        // The board places every banner by the one size.
        {90, 91, kBannerWidth, kBannerHeight},
        {276, 276, kBannerWidth, kBannerHeight},
        {341, 341, kBannerWidth, kBannerHeight},
    };
    for (const Case& c : cases)
        for (int n = c.first; n <= c.last; ++n) {
            QF_ImageI* i = image(n);
            ASSERT_NE(i, nullptr) << n;
            EXPECT_EQ(i->width(), c.width) << n;
            EXPECT_EQ(i->height(), c.height) << n;
        }
    // The slider's three pictures share the track's size.
    ASSERT_NE(image(71), nullptr);
    ASSERT_NE(image(72), nullptr);
    EXPECT_EQ(image(71)->width(), image(72)->width());
    EXPECT_EQ(image(71)->height(), image(72)->height());
    // The two states of every button share their size.
    const int pairs[][3] = {{9, 10, -1},  {11, 12, -1}, {13, 14, -1}, {15, 16, -1}, {20, 21, -1},
                            {22, 23, -1}, {24, 25, -1}, {28, 29, -1}, {30, 31, 34}, {36, 37, -1},
                            {43, 44, -1}, {45, 46, -1}, {47, 48, -1}, {49, 50, 51}, {52, 53, -1},
                            {54, 55, -1}, {56, 57, -1}, {58, 59, 60}, {61, 62, -1}, {9, 49, -1},
                            {65, 66, 67}, {65, 68, -1}};
    for (const auto& p : pairs)
        for (int k = 1; k < 3; ++k) {
            if (p[k] < 0) continue;
            ASSERT_NE(image(p[0]), nullptr);
            ASSERT_NE(image(p[k]), nullptr);
            EXPECT_EQ(image(p[0])->width(), image(p[k])->width()) << p[0] << " and " << p[k];
            EXPECT_EQ(image(p[0])->height(), image(p[k])->height()) << p[0] << " and " << p[k];
        }
}

// What each dialog (and the play screen's panel) places, at its position:
// every item lies inside its container, and no two items overlap.
struct Item {
    int picture, x, y;
};
struct Place {
    const char* name;
    int width, height;
    std::vector<Item> items;
    bool framed = true;  // dialogs keep their items off the frame's border
};

const std::vector<Place>& places() {
    static const std::vector<Place> p = {
        {"main menu",
         300,
         260,
         {{49, 75, 33}, {11, 75, 73}, {13, 75, 113}, {15, 75, 153}, {20, 75, 193}}},
        {"options",
         400,
         390,
         {{71, 120, 30},
          {71, 120, 65},
          {36, 40, 185},
          {61, 40, 260},
          {43, 208, 260},
          {28, 40, 300},
          {22, 40, 340},
          {24, 208, 340},
          {65, 40, 140},
          {65, 40, 100},
          {75, 38, 29},
          {76, 38, 64},
          {77, 74, 104},
          {78, 75, 145}}},
        {"help",
         520,
         420,
         {{30, 184, 370},
          {65, 28, 320},
          {109, 28, 28},
          {110, 274, 28},
          {79, 64, 325},
          {80, 60, 267}}},
        {"help animations", 520, 420, {{140, 125, 135}, {144, 381, 90}}},
        {"credits", 340, 350, {{85, 20, 20}, {30, 94, 300}}},
        {"exit", 380, 150, {{84, 40, 40}, {45, 60, 100}, {47, 200, 100}}},
        {"restart", 380, 180, {{92, 40, 40}, {45, 60, 130}, {47, 200, 130}}},
        {"no moves", 300, 140, {{88, 65, 40}, {30, 74, 90}}},
        {"time over", 300, 140, {{89, 65, 40}, {30, 74, 90}}},
        {"records", 480, 420, {{30, 164, 370}}},
        {"name entry", 294, 160, {{81, 47, 20}, {30, 70, 110}, {116, 20, 60}}},
        {"panel",
         170,
         480,
         {{111, 12, 6},
          {151, 24, 50},
          {58, 36, 227},
          {150, 36, 290},
          {52, 14, 362},
          {56, 14, 402},
          {54, 14, 442}},
         false},
    };
    return p;
}

TEST_F(ArchiveTest, ItemsFitTheirDialogsWithoutOverlapping) {
    ASSERT_NE(image(0), nullptr);
    // Half of each frame piece shows; the rest lies under the filling.
    const int border = image(0)->width() / 2;
    for (const Place& place : places()) {
        const int m = place.framed ? border : 0;
        std::vector<RECT> rects;
        for (const Item& item : place.items) {
            RECT r = rectOf(item.picture, item.x, item.y);
            if (item.picture == 151) r.right = r.left + 130;  // one frame shows
            ASSERT_FALSE(r.empty()) << place.name << ": picture " << item.picture;
            EXPECT_TRUE(r.left >= m && r.top >= m && r.right <= place.width - m &&
                        r.bottom <= place.height - m)
                << place.name << ": picture " << item.picture;
            for (std::size_t k = 0; k < rects.size(); ++k) {
                const bool apart = r.right <= rects[k].left || rects[k].right <= r.left ||
                                   r.bottom <= rects[k].top || rects[k].bottom <= r.top;
                EXPECT_TRUE(apart) << place.name << ": picture " << item.picture
                                   << " overlaps picture " << place.items[k].picture;
            }
            rects.push_back(r);
        }
    }
}

TEST_F(ArchiveTest, TheHelpAnimationsStayInsideTheHelpTexts) {
    // Drawn over the two halves of the text at screen positions; the dialog
    // stands at (60, 30).
    const RECT left = rectOf(109, 60 + 28, 30 + 28), right = rectOf(110, 60 + 274, 30 + 28);
    for (int f = 0; f < 4; ++f) {
        const RECT a = rectOf(140 + f, 185, 165), b = rectOf(144 + f, 441, 120);
        EXPECT_TRUE(a.left >= left.left && a.right <= left.right && a.top >= left.top &&
                    a.bottom <= left.bottom)
            << f;
        EXPECT_TRUE(b.left >= right.left && b.right <= right.right && b.top >= right.top &&
                    b.bottom <= right.bottom)
            << f;
    }
}

TEST_F(ArchiveTest, NoHelpTextRunsUnderTheAnimations) {
    // Where an animation frame covers a half of the help text, that half
    // shows only its background.
    struct Case {
        int text, textX, textY, frame, frameX, frameY;
    };
    const Case cases[] = {{109, 88, 58, 140, 185, 165}, {110, 334, 58, 144, 441, 120}};
    for (const Case& c : cases) {
        auto* text = dynamic_cast<QF_StaticImageI*>(image(c.text));
        ASSERT_NE(text, nullptr);
        const RECT under = rectOf(c.frame, c.frameX - c.textX, c.frameY - c.textY);
        const QF_Colour background = text->dib()->colourAt(0, text->height() - 1);
        int written = 0;
        for (int y = under.top; y < under.bottom; ++y)
            for (int x = under.left; x < under.right; ++x)
                written += !(text->dib()->colourAt(x, y) == background);
        EXPECT_EQ(written, 0) << "picture " << c.text;
    }
}

TEST_F(ArchiveTest, TheLevelPanelHoldsBothLabels) {
    // The level and moves labels are 100 by 28 at (38, 290) and (38, 318).
    const RECT panel = rectOf(150, 36, 290);
    EXPECT_LE(panel.left, 38);
    EXPECT_GE(panel.right, 138);
    EXPECT_GE(panel.bottom, 318 + 28 - 2);
}

TEST_F(ArchiveTest, BannersComeToRestOnTheScreen) {
    for (int n : {90, 91}) {
        QF_ImageI* i = image(n);
        ASSERT_NE(i, nullptr);
        EXPECT_LE(i->width(), 432) << n;
        EXPECT_GE(223 - 2 * i->height(), 0) << n;  // the floor it drops to
    }
}

TEST_F(ArchiveTest, TheDialogFrameHasOneThickness) {
    // The frame layout halves the pieces' sizes: corners, edges and filling
    // must agree for the edges to meet.
    ASSERT_NE(image(0), nullptr);
    const int t = image(0)->width();
    for (int n = 0; n <= 7; ++n) {
        ASSERT_NE(image(n), nullptr);
        EXPECT_EQ(image(n)->width(), t) << n;
        EXPECT_EQ(image(n)->height(), t) << n;
    }
    EXPECT_EQ(t % 2, 0);
    EXPECT_FALSE(image(8)->hasColourKey());
}

TEST_F(ArchiveTest, PiecesAreKeyedMagentaAroundTheirFood) {
    for (int n = 119; n <= 131; ++n) {
        auto* still = dynamic_cast<QF_StaticImageI*>(image(n));
        ASSERT_NE(still, nullptr);
        ASSERT_TRUE(still->hasColourKey()) << n;
        QF_Colour key;
        still->colourKeyColour(&key);
        EXPECT_EQ(key, QF_Colour::rgb(255, 0, 255)) << n;
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(still->dib()->colourAt(corner % 2 * 53, corner / 2 * 53), key) << n;
    }
}

TEST_F(ArchiveTest, TheTwelveFoodsDifferInColour) {
    // The mean colour of each food's drawn pixels; no two come close.
    std::vector<QF_Colour> means;
    for (int n = 119; n <= 130; ++n) {
        auto* still = dynamic_cast<QF_StaticImageI*>(image(n));
        ASSERT_NE(still, nullptr);
        long sum[3] = {0, 0, 0}, count = 0;
        for (int y = 0; y < 54; ++y)
            for (int x = 0; x < 54; ++x) {
                const QF_Colour c = still->dib()->colourAt(x, y);
                if (c == QF_Colour::rgb(255, 0, 255)) continue;
                sum[0] += c.red, sum[1] += c.green, sum[2] += c.blue, ++count;
            }
        ASSERT_GT(count, 54 * 54 / 6) << n;  // a food, not a speck
        means.push_back(QF_Colour::rgb(std::uint8_t(sum[0] / count), std::uint8_t(sum[1] / count),
                                       std::uint8_t(sum[2] / count)));
    }
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            const int d = std::abs(means[a].red - means[b].red) +
                          std::abs(means[a].green - means[b].green) +
                          std::abs(means[a].blue - means[b].blue);
            EXPECT_GT(d, 30) << "pieces " << 119 + a << " and " << 119 + b;
        }
}

TEST_F(ArchiveTest, UsesPaletteAndTrueColourPicturesPackedAndRaw) {
    std::set<std::pair<int, bool>> kinds;  // (bits, packed)
    for (int n = 0; n < dir_->count(); ++n) {
        QF_DirectoryEntry* e = dir_->entry(n);
        if (!e || !image(n)) continue;
        kinds.insert({image(n)->bitsPerPixel(), e->codecId() != 0});
    }
    EXPECT_TRUE(kinds.count({8, true}));
    EXPECT_TRUE(kinds.count({24, true}));
    EXPECT_TRUE(kinds.count({24, false}));
}

// The game reads no entry past the count it has a use for: a picture the
// generator writes beyond it would be missing from every game.
TEST_F(ArchiveTest, EveryPictureWrittenIsOneTheGameReads) {
    ASSERT_TRUE(dir_);
    for (int i = 0; i < dir_->count(); ++i) {
        if (dir_->entry(i)->recordOffset() != 0) {
            EXPECT_LT(i, velmora::picture::kPictureCount) << "picture " << i;
        }
    }
}

}  // namespace
