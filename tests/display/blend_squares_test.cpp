// Blended squares one at a time and many at once: both give, bit for bit,
// the pixels of the arithmetic the stored end-to-end pictures were made
// with, on every layout; and a recording surface keeps one operation per
// square either way.
#include <cmath>
#include <limits>
#include <vector>

#include "display_fixture.h"
#include "framework/core/blend_square.h"
#include "framework/core/draw_recorder.h"

namespace {

using qf::pixels::Channel;
using qf::pixels::ChannelSet;
using qf::pixels::Span;
using qf::pixels::Square;

// The former per-call arithmetic, pixel by pixel: per channel
// (1 - alpha) * old + alpha * colour in float, truncated, held to the
// channel's maximum; a 16-bit layout drops the colour's low bits first.
std::uint32_t formerPixel(std::uint32_t old, const QF_PixelFormat& f, std::uint32_t colour,
                          float alpha) {
    if (!(alpha > 0.0f)) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    const ChannelSet ch = qf::pixels::channelsOf(f);
    const Channel* channels[3] = {&ch.red, &ch.green, &ch.blue};
    std::uint32_t component[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    if (f.bitsPerPixel == 16) {
        component[0] >>= ch.red.width == 6 ? 2 : 3;
        component[1] >>= ch.green.width == 6 ? 2 : 3;
        component[2] >>= 3;
    }
    const float keep = 1.0f - alpha;
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const Channel& channel = *channels[c];
        const float target = alpha * static_cast<float>(component[c]);
        const std::uint32_t value = (old & channel.mask) >> channel.shift;
        auto v = static_cast<std::uint32_t>(keep * static_cast<float>(value) + target);
        const std::uint32_t max = channel.width >= 32 ? 0xFFFFFFFFu : (1u << channel.width) - 1u;
        out |= (v > max ? max : v) << channel.shift;
    }
    return out;
}

void formerSquare(Span area, int width, int rows, const QF_PixelFormat& f, std::uint32_t colour,
                  float alpha) {
    const int bytes = f.bytesPerPixel();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = area.pixels + y * area.pitch + x * bytes;
            qf::pixels::writePixel(p, bytes,
                                   formerPixel(qf::pixels::readPixel(p, bytes), f, colour, alpha));
        }
}

// Every byte value, spare bytes and padding included.
std::vector<std::uint8_t> noise(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

struct Layout {
    const char* name;
    QF_PixelFormat format;
};

const Layout kLayouts[] = {
    {"rgb565", QF_PixelFormat::rgb565()},
    {"rgb555", {16, 0x7C00, 0x03E0, 0x001F}},
    {"rgb888", QF_PixelFormat::rgb888()},
    {"bgr888", {24, 0x0000FF, 0x00FF00, 0xFF0000}},
    {"xrgb8888", QF_PixelFormat::xrgb8888()},
    {"xbgr8888", {32, 0x0000FF, 0x00FF00, 0xFF0000}},
    {"rgbx8888", {32, 0xFF000000, 0x00FF0000, 0x0000FF00}},
};

const float kAlphas[] = {0.0f,
                         1e-40f,  // below the smallest normal float
                         1e-7f,  0.25f,  1.0f / 3.0f, 0.5f,
                         0.6f,   0.999f, 1.0f,        std::numeric_limits<float>::quiet_NaN(),
                         1.5f,   7.0f,   -3.0f,       std::numeric_limits<float>::infinity()};

const std::uint32_t kColours[] = {0x000000, 0xFFFFFF, 0x40C0FF, 0x123456, 0xFF00FF, 0xAB0080FF};

TEST(BlendSquare, EveryLayoutAlphaAndColourGivesTheFormerPixels) {
    // A 7 by 3 cut of a square in a picture with padding at each row's end.
    constexpr int kWidth = 9, kRows = 5;
    for (const Layout& layout : kLayouts) {
        const QF_PixelFormat& f = layout.format;
        const int pitch = kWidth * f.bytesPerPixel() + 3;
        const std::vector<std::uint8_t> start = noise(static_cast<std::size_t>(pitch) * kRows, 7);
        for (float alpha : kAlphas)
            for (std::uint32_t colour : kColours) {
                SCOPED_TRACE(testing::Message() << layout.name << " alpha " << alpha << " colour "
                                                << std::hex << colour);
                std::vector<std::uint8_t> want = start, got = start;
                const int at = pitch + f.bytesPerPixel();  // (1, 1)
                formerSquare({want.data() + at, pitch}, 7, 3, f, colour, alpha);
                qf::pixels::blendSquare({got.data() + at, pitch}, 7, 3, f,
                                        qf::pixels::channelsOf(f), colour, alpha);
                ASSERT_EQ(got, want);
            }
    }
}

TEST(BlendSquare, ManySquaresAtOnceAreTheSquaresInTurn) {
    constexpr int kWidth = 40, kRows = 30;
    const RECT bounds{0, 0, 37, 28};
    // Every alpha with every colour, overlapping in places, and squares
    // that lie partly or wholly outside the bounds or have no size.
    std::vector<Square> squares;
    std::uint32_t seed = 3;
    for (float alpha : kAlphas)
        for (std::uint32_t colour : kColours) {
            seed = seed * 1103515245u + 12345u;
            squares.push_back({static_cast<int>(seed >> 8) % 38, static_cast<int>(seed >> 16) % 29,
                               1 + static_cast<int>(seed >> 24) % 4, colour, alpha});
        }
    const Square odd[] = {{-1, 3, 2, 0xFFFFFF, 1.0f},
                          {3, -1, 2, 0xFFFFFF, 1.0f},
                          {35, 3, 2, 0xFFFFFF, 1.0f},  // touches the right bound
                          {36, 3, 2, 0xFFFFFF, 1.0f},
                          {3, 26, 2, 0xFFFFFF, 1.0f},
                          {3, 27, 2, 0xFFFFFF, 1.0f},
                          {5, 5, 0, 0xFFFFFF, 1.0f},
                          {5, 5, -2, 0xFFFFFF, 1.0f},
                          {std::numeric_limits<int>::max() - 1, 5, 4, 0xFFFFFF, 1.0f},
                          {5, std::numeric_limits<int>::max(), 4, 0xFFFFFF, 1.0f}};
    squares.insert(squares.end(), std::begin(odd), std::end(odd));
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        const QF_PixelFormat& f = layout.format;
        const int bytes = f.bytesPerPixel();
        const int pitch = kWidth * bytes + 5;
        std::vector<std::uint8_t> want = noise(static_cast<std::size_t>(pitch) * kRows, 11);
        std::vector<std::uint8_t> got = want;
        for (const Square& s : squares) {
            if (qf::pixels::squareWithin(s, bounds))
                formerSquare({want.data() + s.y * pitch + s.x * bytes, pitch}, s.size, s.size, f,
                             s.colour, s.alpha);
        }
        qf::pixels::blendSquares({got.data(), pitch}, bounds, f, qf::pixels::channelsOf(f),
                                 squares.data(), squares.size());
        ASSERT_EQ(got, want);
    }
}

using BlendSquaresTest = DisplayTest;

// The squares of the surfaces' edge cases, and a few on the picture.
std::vector<Square> edgeSquares() {
    std::vector<Square> squares = {
        {0, 0, 2, 0x40C0FF, 0.6f},     {637, 100, 2, 0xFFFFFF, 1.0f},
        {638, 100, 2, 0xFFFFFF, 1.0f}, {100, 477, 2, 0, 1.0f},
        {100, 478, 2, 0, 1.0f},        {-1, 5, 2, 0, 1.0f},
        {5, -1, 2, 0, 1.0f},           {5, 5, 0, 0, 1.0f},
        {6, 6, 2, 0xFFFFFF, 0.3f},     {7, 7, 2, 0x00FF00, 0.5f},
        {200, 200, 3, 0x123456, 0.9f},
    };
    for (int i = 0; i < 50; ++i)
        squares.push_back({(i * 37) % 640, (i * 91) % 480, 2,
                           static_cast<std::uint32_t>(i) * 0x050A0F,
                           0.02f * static_cast<float>(i)});
    return squares;
}

TEST_P(BlendSquaresTest, ASurfaceDrawsManySquaresAsItDrawsEachInTurn) {
    const std::vector<Square> squares = edgeSquares();
    for (int size : {640, 8}) {  // the picture, and a surface smaller than the squares
        SCOPED_TRACE(size);
        auto each = surface(size, size == 640 ? 480 : 8);
        auto all = surface(size, size == 640 ? 480 : 8);
        paint(*each);
        paint(*all);
        for (const Square& s : squares) each->blendSquare(s.x, s.y, s.colour, s.size, s.alpha);
        all->blendSquares(squares.data(), squares.size());
        for (int y = 0; y < each->getHeight(); ++y)
            for (int x = 0; x < each->getWidth(); ++x)
                ASSERT_EQ(get(*all, x, y), get(*each, x, y)) << x << "," << y;
    }
}

TEST_P(BlendSquaresTest, ARecordingSurfaceKeepsABatchAsOneOperation) {
    // The batch is kept whole and drawn by the batched blend at the frame's
    // end; the same batch in the next frame makes a repeat, and a frame that
    // changes elsewhere draws the batch in part, as the whole would paint.
    const std::vector<Square> squares = edgeSquares();
    auto direct = surface(640, 480);
    auto kept = surface(640, 480);
    kept->startRecording();
    const RECT all{0, 0, 640, 480};
    const std::uint32_t grey = pixelOf(90, 100, 110);
    const auto same = [&] {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(get(*kept, x, y), get(*direct, x, y)) << x << "," << y;
    };
    direct->fillRect(&all, grey);
    direct->blendSquares(squares.data(), squares.size());
    for (int frame = 0; frame < 2; ++frame) {
        kept->fillRect(&all, grey);
        kept->blendSquares(squares.data(), squares.size());
        EXPECT_EQ(kept->endFrame().repeated, frame == 1);
    }
    same();
    // One square changed: no longer a repeat.
    std::vector<Square> changed = squares;
    changed.back().alpha = 0.5f;
    kept->fillRect(&all, grey);
    kept->blendSquares(changed.data(), changed.size());
    EXPECT_FALSE(kept->endFrame().repeated);
    direct->fillRect(&all, grey);
    direct->blendSquares(changed.data(), changed.size());
    same();
    // The same squares over a corner filled anew: drawn only around it.
    const RECT corner{0, 0, 16, 16};
    const std::uint32_t red = pixelOf(200, 10, 10);
    for (QF_ddSurface* s : {kept.get(), direct.get()}) {
        s->fillRect(&all, grey);
        s->fillRect(&corner, red);
        s->blendSquares(changed.data(), changed.size());
    }
    EXPECT_FALSE(kept->endFrame().repeated);
    same();
}

INSTANTIATE_TEST_SUITE_P(Depths, BlendSquaresTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
