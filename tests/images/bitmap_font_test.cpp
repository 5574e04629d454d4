/*
 * Checks how the bitmap font finds glyphs in a strip image, measures text with them and places
 * them in a box. The plain tests feed the font a fake strip built from a row of indexes; drawText
 * then calls back into that strip, which records the requested rectangles instead of painting. The
 * parameterised tests run real bitmaps through the headless display at each depth and compare
 * target pixels. The expected numbers share three rules: the first glyph belongs to code 32,
 * glyphs are drawn from right to left, and text is clipped at x + 1. Tests that draw several times
 * from one strip clear its record before each case.
 */
#include "framework/images/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap_fixture.h"
#include "framework/core/qf_string.h"
#include "framework/images/bitmap.h"
#include "framework/images/glyph_set.h"

namespace image_test {
namespace {

// A glyph strip whose top row is given as palette indexes; it records the
// glyph draws the font makes.
class StripBitmap : public QF_BitmapI {
public:
    // The length of the top row is also the strip's width. The default height of 7 is the one
    // expected by tests that pass none.
    explicit StripBitmap(std::vector<std::uint8_t> top, int height = 7)
        : top_(std::move(top)), height_(height) {}

    // One recorded call: where the glyph lands, which part of the strip it takes, and the palette.
    // Clipping by the font is visible here as a larger dstX and srcX with a smaller width.
    struct Draw {
        int dstX, dstY, srcX, srcY, width, height, palette;
        // Memberwise equality lets a test compare a whole vector of draws at once, order included.
        bool operator==(const Draw&) const = default;
    };
    std::vector<Draw> draws;

    // The target is never touched, so tests can pass a 4 by 4 surface and still draw at
    // coordinates far outside it.
    void draw(QF_ddSurface*, int dstX, int dstY, int srcX, int srcY, int w, int h, int p) override {
        draws.push_back({dstX, dstY, srcX, srcY, w, h, p});
    }
    void drawScaled(QF_ddSurface*, int, int, int, int, int, int, int, int, int) override {}
    void drawTiled(QF_ddSurface*, int, int, int, int, int, int, int, int, int) override {}
    int width() const override { return static_cast<int>(top_.size()); }
    int height() const override { return height_; }
    int hasColourKey() const override { return 1; }
    // As a palette bitmap the strip has its markers read through pixelIndexAt. readRow above
    // leaves its buffer unwritten, so a font that used it here would see no markers.
    int isPaletteBitmap() const override { return 1; }
    int paletteCount() const override { return 1; }
    void readRow(int, std::uint32_t*) override {}
    // Only row 0 carries the layout; other rows read as 0. x is not checked, so it must stay below
    // width().
    void pixelIndexAt(int x, int y, std::uint8_t* out) override { *out = y == 0 ? top_[x] : 0; }

private:
    std::vector<std::uint8_t> top_;
    int height_;
};

constexpr std::uint8_t M = 1;  // marker
constexpr std::uint8_t g = 0;  // glyph pixel

// A strip row: one marker before each glyph of the given widths.
std::vector<std::uint8_t> stripRow(const std::vector<int>& widths) {
    std::vector<std::uint8_t> row;
    for (int w : widths) {
        // A width of 0 leaves two markers side by side. For widths {4, 6} the row is 12 columns
        // long, with glyphs starting at columns 1 and 6.
        row.push_back(M);
        row.insert(row.end(), static_cast<std::size_t>(w), g);
    }
    return row;
}

TEST(BitmapFont, MarkerRowGivesColumnsAndWidths) {
    // Markers stand at columns 0, 4, 10 and 11. The glyphs between them start one column after
    // their marker: 1 to 3, 5 to 9, nothing at 11, and 12.
    StripBitmap strip({M, g, g, g, M, g, g, g, g, g, M, M, g});
    QF_BitmapFontI font(&strip);
    EXPECT_EQ(font.glyphHeight(), 7);
    struct Case {
        unsigned char code;
        int column, width;
    };
    // The marker at 10 is followed directly by another, so '"' has column 11 and width 0. '$' has
    // no marker at all and gets column 0 as well as width 0.
    const Case cases[] = {{' ', 1, 3}, {'!', 5, 5}, {'"', 11, 0}, {'#', 12, 1}, {'$', 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(font.glyph(c.code).column, c.column) << c.code;
        EXPECT_EQ(font.glyph(c.code).width, c.width) << c.code;
    }
    font.setSpacing(-1);
    const QF_String text(" !\"");
    // Spacing is added after every glyph, the last included: (3 - 1) + (5 - 1) = 6. The third
    // glyph then adds 0 - 1, giving 5, and a count beyond the end stops at the text's length.
    EXPECT_EQ(font.measureText(&text, 2), 6);
    EXPECT_EQ(font.measureText(&text, 3), 5) << "a glyph of width 0 advances by the spacing";
    EXPECT_EQ(font.measureText(&text, 99), 5);
    EXPECT_EQ(font.measureText(&text, 0), 0);
    EXPECT_EQ(font.measureText(nullptr, 3), 0);
}

TEST(BitmapFont, OnlyTheGlyphSetsPlacesAreRead) {
    const int places = qf::glyphs::count();
    // The strip holds 40 glyphs more than the set has places, so the reader has to stop by the
    // set's count and not at the strip's end.
    std::vector<int> widths(static_cast<std::size_t>(places) + 40, 1);
    widths[static_cast<std::size_t>(places) - 1] = 4;
    StripBitmap strip(stripRow(widths));
    QF_BitmapFontI font(&strip);
    const std::uint32_t last = qf::glyphs::codeAt(places - 1);
    EXPECT_EQ(font.glyph(last).width, 4);
    // Each glyph before the last takes two columns, its marker and one pixel, so place n starts at
    // column 2 * n + 1.
    EXPECT_EQ(font.glyph(last).column, 2 * (places - 1) + 1);
    EXPECT_EQ(font.glyph(0x2603).width, 0) << "no place in the set";
}

// A strip of the first layout (Latin-1 only) still reads; the letters it
// lacks show as '?'.
TEST(BitmapFont, UtfEightTextGoesByCharactersAndMissingOnesShowAsQuestionMarks) {
    // 224 glyphs cover codes 32 to 255. '?' and e-acute get widths of their own, so a wrong
    // substitution shows in the measured width as well as in the source column.
    std::vector<int> widths(224, 2);
    widths['?' - 32] = 7;
    widths[0xE9 - 32] = 5;  // e-acute
    StripBitmap strip(stripRow(widths));
    QF_BitmapFontI font(&strip);
    struct Case {
        const char* what;
        const char* text;
        int width;
        std::vector<int> sources;  // the strip columns drawn, last character first
    };
    const int question = font.glyph('?').column, eAcute = font.glyph(0xE9).column;
    const int a = font.glyph('a').column;
    // The third text is split into two literals because a hex escape takes every hex digit that
    // follows, and the letter a is one.
    const Case cases[] = {
        {"UTF-8", "a\xC3\xA9", 2 + 5, {eAcute, a}},
        {"Latin-1 byte", "a\xE9", 2 + 5, {eAcute, a}},
        {"beyond the strip",
         "\xC5\x81"
         "a",
         7 + 2,
         {a, question}},  // L-stroke
        {"a broken sequence reads as Latin-1", "\xC3", 2, {font.glyph(0xC3).column}},
    };
    auto t = std::unique_ptr<QF_ddSurface>(
        new QF_ddSurface(nullptr, 4, 4, QF_PixelFormat::xrgb8888(), "t"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QF_String text(c.text);
        // The count passed is getLength() - 1. The last case is a single byte and must still
        // measure 2, which requires the length to include the terminator.
        EXPECT_EQ(font.measureText(&text, text.getLength() - 1), c.width);
        strip.draws.clear();
        font.drawText(t.get(), 10, 0, 100, 10, &text, 1, 3, 0, false);  // centred: no clip
        std::vector<int> sources;
        for (const auto& d : strip.draws) sources.push_back(d.srcX);
        EXPECT_EQ(sources, c.sources);
    }
}

TEST(BitmapFont, AlignmentMovesTheTextInsideTheBox) {
    // Every glyph 10 wide: four characters make T = 40, with spacing 1 T = 44.
    StripBitmap strip(stripRow(std::vector<int>(96, 10)), 8);
    QF_BitmapFontI font(&strip);
    struct Case {
        const char* name;
        const char* text;
        // Horizontal 0, 1 and 2 mean left, centre and right; vertical 3, 4 and 5 mean top, middle
        // and bottom.
        int spacing, horizontal, vertical;
        int firstX, y;
    };
    // The box spans x 100 to 200 and y 50 to 80. Centred text starts at 100 + (100 - 40) / 2 =
    // 130, or 100 + (100 - 44) / 2 = 128 with spacing. The middle row is 50 + (30 - 8) / 2 = 61.
    const Case cases[] = {
        {"left top", "AAAA", 0, 0, 3, 101, 50},  // the left clip is x + 1
        // Right-aligned text moves to x + 60, and then keeps its end 2
        // pixels inside the box like any text reaching the right edge.
        {"right", "AAAA", 0, 2, 3, 158, 50},
        {"centre", "AAAA", 0, 1, 3, 130, 50},
        {"centre of an odd width", "AAAA", 1, 1, 3, 128, 50},
        {"bottom", "AAAA", 0, 0, 5, 101, 50 + 30 - 8},
        {"middle", "AAAA", 0, 0, 4, 101, 50 + 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.draws.clear();
        font.setSpacing(c.spacing);
        const QF_String text(c.text);
        font.drawText(nullptr, 100, 50, 100, 30, &text, c.horizontal, c.vertical, 2, false);
        ASSERT_TRUE(strip.draws.empty()) << "no target, nothing drawn";
        auto t = std::unique_ptr<QF_ddSurface>(
            new QF_ddSurface(nullptr, 4, 4, QF_PixelFormat::xrgb8888(), "t"));
        font.drawText(t.get(), 100, 50, 100, 30, &text, c.horizontal, c.vertical, 2, false);
        ASSERT_EQ(strip.draws.size(), 4u);
        // Drawing runs from right to left, so the last record is the first character.
        const StripBitmap::Draw& leftmost = strip.draws.back();
        const bool cut = c.firstX == 101;
        EXPECT_EQ(leftmost.dstX, c.firstX);
        EXPECT_EQ(leftmost.dstY, c.y);
        EXPECT_EQ(leftmost.width, cut ? 9 : 10) << "the column at x is left of the clip";
        EXPECT_EQ(leftmost.palette, 2);
        EXPECT_EQ(leftmost.height, 8);
    }
}

TEST(BitmapFont, LongTextKeepsItsEndAndLosesItsStart) {
    // Glyph widths: space 4, '!' 6. Drawn right to left.
    StripBitmap strip(stripRow({4, 6}));
    QF_BitmapFontI font(&strip);
    font.setSpacing(-1);
    // With spacing -1 a '!' advances 5 and a space 3, though their full widths of 6 and 4 are
    // still drawn, so neighbours overlap by one column.
    const QF_String text("! ! !");  // 5 + 3 + 5 + 3 + 5 = 21 wide
    auto t = std::unique_ptr<QF_ddSurface>(
        new QF_ddSurface(nullptr, 4, 4, QF_PixelFormat::xrgb8888(), "t"));
    font.drawText(t.get(), 0, 0, 15, 10, &text, 0, 3, 0, false);
    // The end sits at right - 2 = 13; glyphs start at 13 - 5 = 8, 5, 0, -3, -8.
    const std::vector<StripBitmap::Draw> expected = {
        {8, 0, 6, 0, 6, 7, 0},
        {5, 0, 1, 0, 4, 7, 0},
        {1, 0, 7, 0, 5, 7, 0},  // starts at 0, one column lost to the clip at 1
    };
    EXPECT_EQ(strip.draws, expected) << "the space at -3 and the '!' at -8 lie left of the clip";
}

TEST(BitmapFont, CursorFollowsTheTextCutAtTheBox) {
    std::vector<int> widths(96, 3);
    widths[95 - 32] = 8;  // the underscore
    StripBitmap strip(stripRow(widths));
    QF_BitmapFontI font(&strip);
    auto t = std::unique_ptr<QF_ddSurface>(
        new QF_ddSurface(nullptr, 4, 4, QF_PixelFormat::xrgb8888(), "t"));
    struct Case {
        const char* text;
        int boxWidth;
        int cursorX, cursorWidth;  // width 0: no cursor drawn
    };
    // The cursor stays whole inside the box: the text before it scrolls.
    const Case cases[] = {
        {"AB", 40, 16, 8}, {"AB", 10, 10, 8}, {"ABCDEFGHIJ", 20, 20, 8}, {"", 20, 10, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        strip.draws.clear();
        const QF_String text(c.text);
        font.drawText(t.get(), 10, 0, c.boxWidth, 10, &text, 0, 3, 0, true);
        ASSERT_FALSE(strip.draws.empty());
        // The cursor is the rightmost item and so the first one recorded.
        EXPECT_EQ(strip.draws.front().dstX, c.cursorX);
        EXPECT_EQ(strip.draws.front().width, c.cursorWidth);
        EXPECT_EQ(strip.draws.front().srcX, font.glyph('_').column);
    }
}

TEST(BitmapFont, CodesBelow32AreEmpty) {
    std::vector<int> widths(qf::glyphs::count(), 1);
    // If a code below 32 were mapped to this place, its width of 5 would show in the sum, which
    // must be 1 for the 'A' alone.
    widths[0x100 - 32] = 5;  // the first place after Latin-1
    StripBitmap strip(stripRow(widths));
    QF_BitmapFontI font(&strip);
    const char raw[] = {'\x1f', '\x01', 'A', 0};
    const QF_String text(raw);
    EXPECT_EQ(font.measureText(&text, 3), 1);
    auto t = std::unique_ptr<QF_ddSurface>(
        new QF_ddSurface(nullptr, 4, 4, QF_PixelFormat::xrgb8888(), "t"));
    font.drawText(t.get(), 10, 0, 100, 10, &text, 1, 3, 0, false);
    ASSERT_EQ(strip.draws.size(), 1u) << "nor drawn as '?'";
    EXPECT_EQ(strip.draws[0].dstX, 10 + (100 - 1) / 2);
}

using BitmapFontDrawing = BitmapTest;

// A real 8-bit strip on the headless display: glyph pixels reach the
// target through the strip's palette and key.
TEST_P(BitmapFontDrawing, GlyphsAreCutFromTheStrip) {
    BITMAPINFOHEADER h;
    h.biWidth = 7;
    h.biHeight = 3;
    h.biBitCount = 8;
    auto dib = std::make_unique<DIB_Section>(h, nullptr, nullptr, 0);
    // Top row: marker, space (2 wide), marker, '!' (3 wide). Index 2 is ink.
    const std::uint8_t rows[3][7] = {
        {1, 0, 0, 1, 2, 2, 2}, {0, 0, 0, 0, 2, 0, 2}, {0, 0, 0, 0, 2, 2, 2}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) dib->row(y)[x] = rows[y][x];
    QF_StaticImageI image(std::move(dib));
    // Index 0 fills the gaps in the glyphs and is the transparent key, so the background shows
    // through the hole in '!' and through the whole space.
    image.setColourKeyIndex(0);
    auto* set = new QF_PaletteSetI(1);
    QF_Table colours{};
    colours[2] = colourWord(QF_Colour::rgb(0, 248, 0));
    const QF_PaletteI palette(PaletteMgr::storeTable(colours));
    set->setItem(0, &palette);
    // The call hands back a palette set for the caller to delete; the new set is left to the
    // image.
    delete image.setPaletteSet(set);
    QF_StaticBitmapI stripBitmap(dd_, &image, "");
    QF_StaticBitmap handle;
    // The handle and the font are declared after the strip bitmap, so they are destroyed before
    // it.
    handle.attachImplementation(&stripBitmap);
    QF_BitmapFont font(&handle);
    ASSERT_NE(font.font(), nullptr);
    EXPECT_EQ(font.font()->glyph('!').column, 4);
    const QF_String text("! !");
    auto t = target();
    font.drawText(t.get(), 20, 30, 100, 10, &text, 0, 3, 0, false);
    const QF_Colour ink = shown(QF_Colour::rgb(0, 248, 0));
    const QF_Colour none = shown(kBackground);
    // '!' at 20 (cut at the clip, 21), the transparent space at 23, '!' at 25.
    const std::vector<QF_Colour> row1 = {none, none, ink, none, none, ink, none, ink, none};
    for (int x = 0; x < 9; ++x) EXPECT_EQ(at(*t, 20 + x, 31), row1[x]) << x;
    // A '!' has 8 ink pixels, 3 of them in its left column, hence 8 + 5.
    EXPECT_EQ(drawnTotal(*t), 8 + 5) << "the first '!' loses its left column";

    // A handle with no bitmap attached yields no font. Drawing through it must do nothing, and
    // measuring must give 0.
    QF_StaticBitmap empty;
    QF_BitmapFont noFont(&empty);
    EXPECT_EQ(noFont.font(), nullptr);
    noFont.drawText(t.get(), 0, 0, 10, 10, &text, 0, 3, 0, true);
    EXPECT_EQ(noFont.measureText(&text, 3), 0);
}

// A true-colour strip is read through its surface's top row.
TEST_P(BitmapFontDrawing, SurfaceStripsReadTheirMarkerRowAsPixels) {
    auto image = colourImage(9, 2);  // every pixel of the top row differs
    DIB_Section* dib = image->dib();
    for (int x : {0, 4, 5}) {  // markers: glyph widths 3, 0 and 3
        // Copies the three bytes of pixel 0, since a marker is a pixel equal to the row's first
        // one. The others must differ from it, or they would split a glyph.
        for (int b = 0; b < 3; ++b) dib->row(0)[3 * x + b] = dib->row(0)[b];
    }
    QF_StaticBitmapI strip(dd_, image.get(), "");
    ASSERT_EQ(strip.isPaletteBitmap(), 0);
    QF_BitmapFontI font(&strip);
    EXPECT_EQ(font.glyph(' ').column, 1);
    EXPECT_EQ(font.glyph(' ').width, 3);
    EXPECT_EQ(font.glyph('!').width, 0);
    EXPECT_EQ(font.glyph('"').column, 6);
    EXPECT_EQ(font.glyph('"').width, 3);
    EXPECT_EQ(font.glyphHeight(), 2);
    const QF_String text("\"");
    auto t = target();
    font.drawText(t.get(), 10, 10, 50, 10, &text, 0, 3, 0, false);
    // The glyph starts at strip column 6 and is drawn at x 10, so target pixel (11, 11) shows
    // strip pixel (7, 1).
    EXPECT_EQ(at(*t, 11, 11), shown(colourAt(7, 1)));
    EXPECT_EQ(drawnTotal(*t), 2 * 2) << "the column at x is left of the clip";
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapFontDrawing, testing::ValuesIn(kDepths), depthName);

}  // namespace
}  // namespace image_test
