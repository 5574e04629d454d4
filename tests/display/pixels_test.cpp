// Brightness, blending, reading rows and colour conversion on every depth.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "display_fixture.h"
#include "framework/core/brightness.h"

namespace {

using PixelsTest = DisplayTest;

// One channel of `bits` bits after adjustBrightness with k, straight from
// the rule: brighten by 1 + k/10, darken by 5/k, saturating.
int adjusted(int value, int bits, int k, int mode) {
    // Integer division truncates. With k = 8, a value of 100 gives 100 + 80 = 180 in mode 1 and
    // 500 / 8 = 62 in mode 2. In mode 2, k = 5 changes nothing and smaller k brightens; k must not
    // be 0.
    const int v = mode == 1 ? value + value * k / 10 : 5 * value / k;
    // The cap is the channel's largest value, 31 for 5 bits and 255 for 8.
    return std::min(v, (1 << bits) - 1);
}

// Raw channel values, not scaled to 8 bits: in RGB565 green reaches 63 and the others 31.
struct Channels {
    int r, g, b;
};

Channels channelsOf(const QF_PixelFormat& f, std::uint32_t p) {
    // Masks out one channel and shifts it down to bit 0. In RGB565, 0xF81F gives red 31, green 0
    // and blue 31.
    const auto c = [p](std::uint32_t mask) {
        const qf::pixels::Channel ch = qf::pixels::channelOf(mask);
        return static_cast<int>((p & mask) >> ch.shift);
    };
    return {c(f.redMask), c(f.greenMask), c(f.blueMask)};
}

TEST_P(PixelsTest, AdjustBrightnessFollowsTheTablesForEveryAmount) {
    struct Case {
        unsigned amount;
        int mode;
    };
    // The amounts cover the edges of k = amount / 10: 9 gives 0 and changes nothing, 2000 is
    // capped at 99, and in mode 2, 10 and 30 brighten, 50 is neutral and 60 is the first to
    // darken.
    const Case cases[] = {{9, 2},    {9, 1},  {80, 2}, {120, 2}, {120, 1}, {2000, 1},
                          {2000, 2}, {30, 2}, {10, 2}, {50, 2},  {60, 2}};
    const QF_PixelFormat& f = format();
    const int rBits = qf::pixels::channelOf(f.redMask).width;
    const int gBits = qf::pixels::channelOf(f.greenMask).width;
    const int bBits = qf::pixels::channelOf(f.blueMask).width;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " mode " << c.mode);
        auto s = surface(30, 20);
        paint(*s);
        // Puts a value in the spare top byte of a pixel inside the adjusted rectangle. Only s gets
        // it, so the expected value has to add it back below.
        if (f.bitsPerPixel == 32) put(*s, 4, 4, get(*s, 4, 4) | 0xAB000000u);
        // An identical twin holds the original pixels, since the adjustment changes s in place.
        auto before = surface(30, 20);
        paint(*before);
        s->adjustBrightness(3, 2, 20, 15, c.amount, c.mode);
        const int k = std::min<int>(c.amount / 10, 99);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                const std::uint32_t old = get(*before, x, y);
                // Position (3, 2) with size 20 by 15 ends before x = 23 and y = 17. Pixels outside
                // must stay exactly as they were.
                const bool inside = x >= 3 && x < 23 && y >= 2 && y < 17;
                std::uint32_t want = old;
                if (inside && k > 0) {
                    const Channels o = channelsOf(f, old);
                    want = static_cast<std::uint32_t>(adjusted(o.r, rBits, k, c.mode))
                               << qf::pixels::channelOf(f.redMask).shift |
                           static_cast<std::uint32_t>(adjusted(o.g, gBits, k, c.mode))
                               << qf::pixels::channelOf(f.greenMask).shift |
                           static_cast<std::uint32_t>(adjusted(o.b, bBits, k, c.mode))
                               << qf::pixels::channelOf(f.blueMask).shift;
                }
                if (f.bitsPerPixel == 32 && x == 4 && y == 4) want |= 0xAB000000u;
                ASSERT_EQ(get(*s, x, y), want) << x << "," << y;
            }
    }
}

TEST_P(PixelsTest, AdjustBrightnessIsClippedToTheSurface) {
    auto s = surface(10, 10);
    paint(*s);
    auto before = surface(10, 10);
    paint(*before);
    s->adjustBrightness(-5, -5, 8, 100, 80, 2);
    s->adjustBrightness(8, 8, 1000, 1000, 80, 2);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The first call spans x -5 to 2 and y -5 to 94, which clips to columns 0 to 2 over
            // the full height. The second starts at (8, 8) and clips to the 2 by 2 corner.
            const bool changed = x < 3 || (x >= 8 && y >= 8);
            if (changed) {
                // Every pixel must visibly change at k = 8, which the pattern's blue of 40
                // ensures: it falls to 25, or from 5 to 3 in the 5 bits of RGB565.
                ASSERT_NE(get(*s, x, y), get(*before, x, y)) << x << "," << y;
            } else {
                ASSERT_EQ(get(*s, x, y), get(*before, x, y)) << x << "," << y;
            }
        }
}

TEST_P(PixelsTest, BlendSquareMovesTowardTheColour) {
    auto s = surface(640, 480);
    const RECT all{0, 0, 640, 480};
    s->fillRect(&all, pixelOf(0, 0, 0));
    // Red 255 in the low byte: the square turns half red.
    s->blendSquare(10, 20, 0x0000FF, 2, 0.5f);
    const Channels full = channelsOf(format(), pixelOf(255, 255, 255));
    // Scans one pixel beyond the 2 by 2 square on each side to catch writes outside it.
    for (int y = 19; y <= 22; ++y)
        for (int x = 9; x <= 12; ++x) {
            const Channels c = channelsOf(format(), get(*s, x, y));
            const bool inside = x >= 10 && x < 12 && y >= 20 && y < 22;
            // Half of full red is truncated: 255 / 2 = 127 with 8 bits, 31 / 2 = 15 with 5.
            EXPECT_EQ(c.r, inside ? full.r / 2 : 0) << x << "," << y;
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
        }
}

TEST_P(PixelsTest, BlendSquareAtTheEdges) {
    auto s = surface(640, 480);
    const std::uint32_t white = pixelOf(255, 255, 255);
    const RECT all{0, 0, 640, 480};
    s->fillRect(&all, white);
    struct Case {
        int x, y, size;
        bool drawn;
    };
    // A square touching the limit is refused: with size 2, x = 637 draws but x = 638 does not,
    // although 638 + 2 is just 640. Negative positions and size 0 draw nothing either.
    const Case cases[] = {
        {0, 0, 2, true},      {637, 100, 2, true}, {638, 100, 2, false}, {100, 477, 2, true},
        {100, 478, 2, false}, {-1, 5, 2, false},   {5, -1, 2, false},    {5, 5, 0, false},
    };
    for (const Case& c : cases) {
        s->fillRect(&all, white);
        s->blendSquare(c.x, c.y, 0, c.size, 1.0f);
        // Clamping gives a readable pixel for negative positions too. For (-1, 5) it is (0, 5),
        // which a clipped square would have covered, so the test tells refusal from clipping.
        const int px = std::clamp(c.x, 0, 639);
        const int py = std::clamp(c.y, 0, 479);
        EXPECT_EQ(get(*s, px, py) == white, !c.drawn) << c.x << "," << c.y;
    }
    // A small surface is never written past its edge.
    auto small = surface(8, 8);
    // At (7, 7) the square would reach past the 8 by 8 surface, so nothing is drawn, not even the
    // pixel that fits. At (6, 6) it ends exactly at the edge and is drawn.
    small->blendSquare(7, 7, 0xFFFFFF, 2, 1.0f);
    EXPECT_EQ(get(*small, 7, 7), 0u);
    small->blendSquare(6, 6, 0xFFFFFF, 2, 1.0f);
    EXPECT_EQ(get(*small, 7, 7), white);
}

TEST_P(PixelsTest, BlendSquareKeepsStrangeAlphasInRange) {
    auto s = surface(640, 480);
    const std::uint32_t grey = pixelOf(128, 128, 128);
    const RECT all{0, 0, 640, 480};
    for (float alpha : {std::numeric_limits<float>::quiet_NaN(), -3.0f, 7.0f}) {
        s->fillRect(&all, grey);
        s->blendSquare(1, 1, 0xFFFFFF, 3, alpha);
        // NaN and -3 act as alpha 0 and leave the grey, while 7 acts as 1 and gives full white.
        // NaN > 1 is false, so NaN lands in the grey case.
        const std::uint32_t want = alpha > 1.0f ? pixelOf(255, 255, 255) : grey;
        EXPECT_EQ(get(*s, 2, 2), want) << alpha;
        // The square covers 1 to 3 in both directions, so (4, 4) is the first diagonal pixel
        // outside it.
        EXPECT_EQ(get(*s, 4, 4), grey);
    }
}

TEST_P(PixelsTest, ReadRowGivesRawPixels) {
    auto s = surface(7, 3);
    paint(*s);
    // The filler value would show any entry that readRow failed to write.
    std::vector<std::uint32_t> row(7, 0xDEADBEEF);
    s->readRow(2, row.data());
    for (int x = 0; x < 7; ++x) EXPECT_EQ(row[x], pattern(x, 2));
    std::vector<std::uint32_t> untouched(7, 1);
    // Rows 3 and -1 lie just outside a surface of height 3, and the buffer must stay untouched for
    // both.
    s->readRow(3, untouched.data());
    s->readRow(-1, untouched.data());
    EXPECT_EQ(untouched, std::vector<std::uint32_t>(7, 1));
}

TEST_P(PixelsTest, EveryPixelSurvivesAColourRoundTrip) {
    const QF_PixelFormat& f = format();
    // With 16 bits all 65536 pixel values can be tried, each going to a colour and back.
    if (f.bitsPerPixel == 16) {
        for (std::uint32_t p = 0; p < 0x10000; ++p)
            ASSERT_EQ(qf::pixels::fromColour(f, qf::pixels::toColour(f, p)), p);
    }
    // Colours that the format holds exactly come back unchanged.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        // Three different ramps keep the channels distinct, so swapped channels would show. The
        // blue one wraps: v = 100 gives 700, which is 188 as a byte.
        QF_Colour c =
            QF_Colour::rgb(b, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v * 7));
        // RGB565 cannot hold every 8-bit value, so the colour is first rounded to one it can hold.
        if (f.bitsPerPixel == 16) c = qf::pixels::toColour(f, qf::pixels::fromColour(f, c));
        ASSERT_EQ(qf::pixels::toColour(f, dd_->colourToPixel(c)), c) << v;
    }
    // At 32 bits white is 0xFFFFFF, so the conversion leaves the spare top byte at 0.
    EXPECT_EQ(dd_->colourToPixel(QF_Colour::rgb(255, 255, 255)),
              f.bitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFu);
    EXPECT_EQ(dd_->colourToPixel(QF_Colour::rgb(0, 0, 255)), f.blueMask);
}

TEST_P(PixelsTest, PaletteAndColourTableConversions) {
    std::vector<QF_Colour> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] =
            QF_Colour::rgb(static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i));
    std::vector<std::uint32_t> out(256, 0xDEADBEEF);
    dd_->paletteToPixels(palette.data(), out.data());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(out[i], dd_->colourToPixel(palette[i]));
    std::fill(out.begin(), out.end(), 0xDEADBEEF);
    // Only 3 colours are converted, but the full 256 outputs are written: the rest become 0
    // instead of keeping the filler.
    dd_->dibColourTableToPixels(palette.data(), 3, out.data());
    EXPECT_EQ(out[2], dd_->colourToPixel(palette[2]));
    EXPECT_EQ(out[3], 0u);
    EXPECT_EQ(out[255], 0u);
    // A count of 100000 is cut to 256, the number of entries that palette and out really have.
    dd_->dibColourTableToPixels(palette.data(), 100000, out.data());
    EXPECT_EQ(out[255], dd_->colourToPixel(palette[255]));
}

INSTANTIATE_TEST_SUITE_P(Depths, PixelsTest, testing::ValuesIn(kDepths), depthName);

TEST(PixelFormats, WithoutColourMasksColoursBecomeZero) {
    const QF_PixelFormat eight{8, 0, 0, 0};
    EXPECT_EQ(qf::pixels::fromColour(eight, QF_Colour::rgb(1, 2, 3)), 0u);
    // This format has masks, but a depth of 12 bits still converts to 0, so masks alone are not
    // enough.
    const QF_PixelFormat twelve{12, 0xF00, 0x0F0, 0x00F};
    EXPECT_EQ(qf::pixels::fromColour(twelve, QF_Colour::rgb(255, 255, 255)), 0u);
    EXPECT_FALSE(qf::pixels::isSupported(eight));
    // Usual masks do not help a 15-bit format either; the depth itself is refused.
    EXPECT_FALSE(qf::pixels::isSupported(QF_PixelFormat{15, 0x7C00, 0x03E0, 0x001F}));
}

}  // namespace

namespace {

// Every channel value at every amount, against the rule itself.
TEST(Brightness, EveryValueAtEveryFactor) {
    for (int mode : {1, 2}) {
        // Starts at 1 because k = 0 means no change and would divide by zero in adjusted(); 99 is
        // the cap that surfaces apply to k.
        for (int k = 1; k <= 99; ++k) {
            SCOPED_TRACE(testing::Message() << "k " << k << " mode " << mode);
            // 24 bits: the bytes 0 to 255, twice, in a row that is not a
            // whole number of vector registers.
            std::vector<std::uint8_t> row(3 * 171);
            for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(i);
            // The image is one row of 171 pixels with a pitch of 513 bytes. Each channel fills a
            // whole byte, so the check can go byte by byte without regard to channel order.
            qf::pixels::adjustBrightness({row.data(), static_cast<int>(row.size())}, 171, 1,
                                         QF_PixelFormat::rgb888(), k, mode);
            for (std::size_t i = 0; i < row.size(); ++i)
                ASSERT_EQ(row[i], adjusted(static_cast<int>(i & 255), 8, k, mode)) << i;
            // 32 bits: the spare byte stays.
            std::vector<std::uint32_t> words(256);
            // Copies i into all four bytes, so 0x40 becomes 0x40404040.
            for (std::uint32_t i = 0; i < 256; ++i) words[i] = i * 0x01010101u;
            qf::pixels::adjustBrightness({reinterpret_cast<std::uint8_t*>(words.data()), 1024}, 256,
                                         1, QF_PixelFormat::xrgb8888(), k, mode);
            // The top byte keeps i and the lower three hold the adjusted value. For 0x40 with k =
            // 8 in mode 2, 64 * 5 / 8 = 40, giving 0x40282828.
            for (std::uint32_t i = 0; i < 256; ++i)
                ASSERT_EQ(words[i], (i << 24) | static_cast<std::uint32_t>(
                                                    adjusted(static_cast<int>(i), 8, k, mode)) *
                                                    0x010101u)
                    << i;
            // RGB565: every pixel value.
            std::vector<std::uint16_t> all(65536);
            for (std::uint32_t i = 0; i < 65536; ++i) all[i] = static_cast<std::uint16_t>(i);
            // The 65536 values are treated as a 256 by 256 image, with 256 pixels of 2 bytes
            // making the pitch of 512.
            qf::pixels::adjustBrightness({reinterpret_cast<std::uint8_t*>(all.data()), 512}, 256,
                                         256, QF_PixelFormat::rgb565(), k, mode);
            for (std::uint32_t i = 0; i < 65536; ++i) {
                // Each channel is adjusted at its own width and put back in place. For 0xFFFF with
                // k = 10 in mode 2 the channels become 15, 31 and 15, which is 0x7BEF.
                const auto want = static_cast<std::uint32_t>(
                    adjusted(static_cast<int>(i >> 11), 5, k, mode) << 11 |
                    adjusted(static_cast<int>((i >> 5) & 63), 6, k, mode) << 5 |
                    adjusted(static_cast<int>(i & 31), 5, k, mode));
                ASSERT_EQ(all[i], want) << i;
            }
        }
    }
}

}  // namespace
