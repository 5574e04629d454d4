/*
 * Draws 8-bit pictures through a table of 256 raw pixel values into offscreen surfaces, then reads
 * the surfaces back. The table turns index i into 0x100 + i, so a value found on the target names
 * the source index it came from, with no colour conversion between. The background lies outside
 * that range, which lets drawn pixels be counted by comparing with it.
 */
#include "framework/images/palette_bitmap.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/dd_surface.h"
#include "framework/images/dib_section.h"

namespace {

// Must stay outside 0x100 to 0x1FF, the values the table gives, and within 16 bits, so that it
// reads back unchanged at two, three and four bytes a pixel.
constexpr std::uint32_t kBackground = 0xAAAA;

// Owns an offscreen surface made without a display and filled with the background, and reads or
// writes its pixels as raw numbers.
struct Target {
    std::unique_ptr<QF_ddSurface> surface;

    explicit Target(int width = 640, int height = 480,
                    QF_PixelFormat format = QF_PixelFormat::rgb565()) {
        surface.reset(
            QF_ddSurface::createOffscreen(nullptr, width, height, &format, false, 0, "", nullptr));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) set(x, y, kBackground);
    }
    std::uint32_t at(int x, int y) const {
        int pitch = 0;
        const std::uint8_t* p = surface->lock(&pitch) + y * pitch + x * bpp();
        // Put together byte by byte, lowest first, so one loop serves three-byte pixels as well as
        // two and four.
        std::uint32_t v = 0;
        for (int b = 0; b < bpp(); ++b) v |= std::uint32_t{p[b]} << (8 * b);
        return v;
    }
    void set(int x, int y, std::uint32_t v) {
        int pitch = 0;
        std::uint8_t* p = surface->lock(&pitch) + y * pitch + x * bpp();
        for (int b = 0; b < bpp(); ++b) p[b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
    int bpp() const { return surface->getPixelFormat().bytesPerPixel(); }
    // Columns of row y that differ from the background.
    int drawnInRow(int y) const {
        int n = 0;
        for (int x = 0; x < surface->getWidth(); ++x) n += at(x, y) != kBackground;
        return n;
    }
    int drawnTotal() const {
        int n = 0;
        for (int y = 0; y < surface->getHeight(); ++y) n += drawnInRow(y);
        return n;
    }
};

// Pixel (x, y) of the picture holds index 1 + x + 16 * y, so the table
// entry drawn tells which source pixel landed where.
PaletteBitmap picture(int width, int height) {
    // Rows are padded to a multiple of four bytes: a width of 2 gives a stride of 4, while 12
    // stays 12.
    const int stride = (width + 3) & ~3;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * height, 0);
    // Stored bottom row first, so with height 3 the top row goes to stored row 2. The index is cut
    // to a byte: 12 by 12 reaches 1 + 11 + 176 = 188, but 32 by 32 runs past 255, so tests of that
    // size compare values in the top row only.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[static_cast<std::size_t>(height - 1 - y) * stride + x] =
                static_cast<std::uint8_t>(1 + x + 16 * y);
    return PaletteBitmap(std::move(rows), stride, width, height);
}

QF_Table identity() {
    QF_Table t;
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint32_t>(0x100 + i);
    return t;
}

TEST(PaletteBitmap, ClipsAtTheTargetEdges) {
    struct Case {
        const char* name;
        int dstX, dstY;
        int drawnColumns;
        int firstSourceColumn;  // source column drawn at the first target column
        int firstTargetColumn;
    };
    // Twelve columns at 630 leave 10; at -5 they leave 7, beginning with source column 5; at -12
    // they end just before column 0.
    const Case cases[] = {
        {"inside", 100, 10, 12, 0, 100},           {"cut at the right edge", 630, 10, 10, 0, 630},
        {"cut at the left edge", -5, 10, 7, 5, 0}, {"below the bottom", 100, 480, 0, 0, 0},
        {"past the right edge", 640, 10, 0, 0, 0}, {"wholly left", -12, 10, 0, 0, 0},
    };
    const QF_Table table = identity();
    const PaletteBitmap bitmap = picture(12, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target t;
        bitmap.draw(0, 0, 12, 3, t.surface.get(), c.dstX, c.dstY, &table);
        const int row = std::max(c.dstY, 0);
        // Row 480 of "below the bottom" is not on the surface, so the cases drawing nothing count
        // the whole target and skip the reads by row.
        if (c.drawnColumns == 0) {
            EXPECT_EQ(t.drawnTotal(), 0);
            continue;
        }
        EXPECT_EQ(t.drawnInRow(row), c.drawnColumns);
        EXPECT_EQ(t.at(c.firstTargetColumn, row), 0x100u + 1 + c.firstSourceColumn);
        EXPECT_EQ(t.at(c.firstTargetColumn, row + 2), 0x100u + 1 + c.firstSourceColumn + 32)
            << "rows run from the top of the picture down";
    }
}

TEST(PaletteBitmap, WritesTheTargetsByteCount) {
    const QF_Table table = identity();
    const PaletteBitmap bitmap = picture(2, 1);
    for (QF_PixelFormat format :
         {QF_PixelFormat::rgb565(), QF_PixelFormat::rgb888(), QF_PixelFormat::xrgb8888()}) {
        SCOPED_TRACE(format.bitsPerPixel);
        Target t(8, 2, format);
        // Two pixels at columns 3 and 4. Writing too many bytes for the format would spoil column
        // 5, which must stay background, as must column 2.
        bitmap.draw(0, 0, 2, 1, t.surface.get(), 3, 1, &table);
        EXPECT_EQ(t.at(3, 1), 0x101u);
        EXPECT_EQ(t.at(4, 1), 0x102u);
        EXPECT_EQ(t.at(5, 1), kBackground) << "nothing written after the last pixel";
        EXPECT_EQ(t.at(2, 1), kBackground);
    }
}

TEST(PaletteBitmap, SmallTargetsAreClippedToTheirOwnSize) {
    const QF_Table table = identity();
    const PaletteBitmap bitmap = picture(12, 12);
    Target t(5, 4);
    bitmap.draw(0, 0, 12, 12, t.surface.get(), 1, 1, &table);
    // From (1, 1) a 5 by 4 target has room for 4 columns and 3 rows.
    EXPECT_EQ(t.drawnTotal(), 4 * 3);
}

TEST(PaletteBitmap, TransparentIndexAndRowSpans) {
    // Row 0: transparent, opaque, transparent; row 1 wholly transparent.
    std::vector<std::uint8_t> rows = {
        9, 9, 9, 0,  // bottom row (row 1 from the top)
        9, 4, 9, 0,  // top row
    };
    PaletteBitmap bitmap(rows, 4, 3, 2);
    bitmap.setTransparent(true, 9);
    EXPECT_EQ(bitmap.firstOpaque(0), 1);
    EXPECT_EQ(bitmap.lastOpaque(0), 1);
    // A row with nothing opaque gives 0 for both ends, the same as a row opaque in column 0 alone,
    // so drawing still has to test the pixel: the total below is 1.
    EXPECT_EQ(bitmap.firstOpaque(1), 0);
    EXPECT_EQ(bitmap.lastOpaque(1), 0);
    const QF_Table table = identity();
    for (QF_PixelFormat format : {QF_PixelFormat::rgb565(), QF_PixelFormat::xrgb8888()}) {
        Target t(8, 4, format);
        bitmap.draw(0, 0, 3, 2, t.surface.get(), 0, 0, &table);
        EXPECT_EQ(t.drawnTotal(), 1);
        EXPECT_EQ(t.at(1, 0), 0x104u);
    }
    // With transparency off index 9 is drawn like any other: 3 * 2 = 6 pixels, the padding byte of
    // each row left out.
    bitmap.setTransparent(false, 9);
    Target t(8, 4);
    bitmap.draw(0, 0, 3, 2, t.surface.get(), 0, 0, &table);
    EXPECT_EQ(t.drawnTotal(), 6);
}

TEST(PaletteBitmap, TilesAreWholeUpToTheTargetEdges) {
    const QF_Table table = identity();
    const PaletteBitmap bitmap = picture(32, 32);
    struct Case {
        const char* name;
        int dstX, dstY, areaW, areaH;
        int drawn;
    };
    // Tiles count whole even past the area. In the negative case one tile spans columns -10 to 21,
    // so 22 show, and two tiles span rows -40 to 23, so 24 show.
    const Case cases[] = {
        {"four whole tiles over 40 by 40", 0, 0, 40, 40, 64 * 64},
        {"tiles start at the area, cut by the target", 620, 0, 40, 10, 20 * 32},
        {"negative start is shifted", -10, -40, 20, 50, 22 * 24},
        {"zero tile", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target t;
        // An area width of 0 also makes the tile width 0, a step that would not move forward, so
        // drawing has to end at once.
        bitmap.drawTiled(0, 0, c.areaW ? 32 : 0, 32, t.surface.get(), c.dstX, c.dstY, c.areaW,
                         c.areaH, &table);
        EXPECT_EQ(t.drawnTotal(), c.drawn);
    }
    Target t;
    // The first tile covers -10 to 21: column 0 shows source column 10, index 11, and the next
    // tile begins at column 22.
    bitmap.drawTiled(0, 0, 32, 32, t.surface.get(), -10, 0, 40, 32, &table);
    EXPECT_EQ(t.at(0, 0), 0x100u + 1 + 10) << "a tile cut on the left keeps its right part";
    EXPECT_EQ(t.at(22, 0), 0x100u + 1) << "the next tile starts whole";
}

TEST(PaletteBitmap, DibsAreCopiedBottomRowFirstWhateverTheirOrder) {
    for (int sign : {1, -1}) {
        BITMAPINFOHEADER h;
        h.biWidth = 1;
        // A positive height stores the bottom row first, a negative one the top row first. row()
        // counts from the top in both, and the palette bitmap must give the same indices either
        // way.
        h.biHeight = 2 * sign;
        h.biBitCount = 8;
        DIB_Section dib(h, nullptr, nullptr, 0);
        dib.row(0)[0] = 5;
        dib.row(1)[0] = 6;
        const auto bitmap = dib.makePaletteBitmap();
        EXPECT_EQ(bitmap->pixelIndexAt(0, 0), 5);
        EXPECT_EQ(bitmap->pixelIndexAt(0, 1), 6);
    }
}

}  // namespace
