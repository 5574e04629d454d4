// A picture copied to a surface of each depth: every pixel is the
// surface's pixel for the picture's colour there, at every picture depth,
// with indices past the colour table black and the copy cut to the surface.
#include <gtest/gtest.h>

#include <memory>

#include "framework/images/dib_section.h"
#include "images/bitmap_fixture.h"

namespace image_test {
namespace {

class DibCopyTest : public BitmapTest {};

TEST_P(DibCopyTest, EachPixelIsTheSurfacesPixelForItsColour) {
    const QF_Colour table[5] = {QF_Colour::rgb(8, 16, 24), QF_Colour::rgb(40, 80, 120),
                                QF_Colour::rgb(255, 0, 128), QF_Colour::rgb(1, 2, 3),
                                QF_Colour::rgb(200, 100, 50)};
    const std::uint32_t masks565[3] = {0xF800, 0x07E0, 0x001F};
    const std::uint32_t masks888[3] = {0xFF0000, 0xFF00, 0xFF};
    struct Case {
        int depth;
        const std::uint32_t* masks;
        std::size_t colours;  // fewer than the indices used: the rest black
    };
    const Case cases[] = {{1, nullptr, 2},   {4, nullptr, 5},  {8, nullptr, 3},
                          {16, masks565, 0}, {24, nullptr, 0}, {32, masks888, 0}};
    for (const Case& c : cases) {
        BITMAPINFOHEADER h;
        h.biWidth = 13;
        h.biHeight = 7;
        h.biBitCount = static_cast<std::uint16_t>(c.depth);
        DIB_Section dib(h, c.masks, table, c.colours);
        ASSERT_TRUE(dib.hasBitmap()) << c.depth;
        for (int y = 0; y < 7; ++y)
            for (int i = 0; i < dib.stride(); ++i)
                dib.row(y)[i] = static_cast<std::uint8_t>(i * 37 + y * 11 + 5);
        auto t = target(12, 8);
        dib.copyToSurface(t.get(), -2, 3);  // cut on the left and below
        const QF_PixelFormat& f = t->getPixelFormat();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 12; ++x) {
                const int sx = x + 2, sy = y - 3;
                const QF_Colour expected = sy < 0 || sx >= 13 ? kBackground : dib.colourAt(sx, sy);
                EXPECT_EQ(at(*t, x, y),
                          qf::pixels::toColour(f, qf::pixels::fromColour(f, expected)))
                    << "depth " << c.depth << " at (" << x << ", " << y << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DibCopyTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
}  // namespace image_test
