// The system font at the larger scales: its drawings are the asset
// generator's, drawn from the 1x design (reduced to 1x, every unit is ink
// where 1x is), placed by the same measures in units as at 1x, and a scale
// the font has no drawing of shows the 1x glyphs enlarged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/dd_surface.h"
#include "framework/core/qf_string.h"
#include "framework/core/system_font.h"
#include "support/kept_drawing.h"
#include "support/surface_pixels.h"
#include "tools/assetgen/system_font_drawing.h"

namespace {

namespace sf = qf::systemfont;
using qf::platform::PixelFormat;
using velmora::test::inkAt;

const QF_Colour kInk = QF_Colour::rgb(200, 100, 50);
constexpr int kDrawnScales[] = {2, 3, 4};
const char* const kText = "Ag/%Sy0";

bool bit(std::uint32_t row, int width, int column) { return (row >> (width - 1 - column)) & 1u; }

void draw(QF_ddSurface& s, int x, int y, int w, int h, const char* text, int halign, int valign) {
    const QF_String string(text);
    s.drawText(x, y, w, h, &string, kInk, 0, halign, valign, false);
}

bool enlargedInk(unsigned char code, int scale, int x, int y) {
    return bit(sf::glyph(code)[y / scale], sf::kGlyphWidth, x / scale);
}

// The glyph's pixels at `scale`: its drawing, or 1x's blocks where it has
// none.
bool glyphInk(unsigned char code, int scale, int x, int y) {
    if (const std::uint32_t* rows = sf::drawnGlyph(code, scale))
        return bit(rows[y], sf::kGlyphWidth * scale, x);
    return enlargedInk(code, scale, x, y);
}

// Where `text` drawn at the unit (x, y) puts ink on a surface of `scale`
// `width` by `height` units: each glyph's pixels from its cell's place.
std::vector<bool> expectedPixels(const std::string& text, int x, int y, int width, int height,
                                 int scale) {
    const int pw = width * scale, ph = height * scale;
    std::vector<bool> ink(static_cast<std::size_t>(pw) * ph, false);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int left = (x + static_cast<int>(i) * sf::kCellWidth + sf::kGlyphLeft) * scale;
        const int top = (y + sf::kGlyphTop) * scale;
        for (int r = 0; r < sf::kGlyphHeight * scale; ++r)
            for (int c = 0; c < sf::kGlyphWidth * scale; ++c) {
                const int px = left + c, py = top + r;
                if (px < 0 || px >= pw || py < 0 || py >= ph) continue;
                if (glyphInk(static_cast<unsigned char>(text[i]), scale, c, r))
                    ink[static_cast<std::size_t>(py) * pw + px] = true;
            }
    }
    return ink;
}

std::vector<bool> inkOf(const QF_ddSurface& s) {
    std::vector<bool> ink(static_cast<std::size_t>(s.getPixelWidth()) * s.getPixelHeight());
    for (int y = 0; y < s.getPixelHeight(); ++y)
        for (int x = 0; x < s.getPixelWidth(); ++x)
            ink[static_cast<std::size_t>(y) * s.getPixelWidth() + x] = inkAt(s, x, y);
    return ink;
}

// Each unit of a surface of `scale`: true where more than half its pixels
// are ink.
std::vector<bool> reducedToUnits(const QF_ddSurface& s) {
    const int scale = s.getScale();
    std::vector<bool> units(static_cast<std::size_t>(s.getWidth()) * s.getHeight());
    for (int uy = 0; uy < s.getHeight(); ++uy)
        for (int ux = 0; ux < s.getWidth(); ++ux) {
            int count = 0;
            for (int y = 0; y < scale; ++y)
                for (int x = 0; x < scale; ++x) count += inkAt(s, ux * scale + x, uy * scale + y);
            units[static_cast<std::size_t>(uy) * s.getWidth() + ux] = 2 * count > scale * scale;
        }
    return units;
}

TEST(SystemFontScales, TheBuiltInDrawingsAreTheGeneratorsFromThe1xDesign) {
    for (int scale : kDrawnScales) {
        for (int code = 0; code < 256; ++code) {
            SCOPED_TRACE("code " + std::to_string(code) + " at " + std::to_string(scale) + "x");
            const auto c = static_cast<unsigned char>(code);
            const std::uint32_t* rows = sf::drawnGlyph(c, scale);
            ASSERT_NE(rows, nullptr);
            // Not stale: the generator draws the same from today's design.
            const std::vector<std::uint32_t> drawn = assetgen::drawSystemGlyph(c, scale);
            ASSERT_EQ(drawn.size(), static_cast<std::size_t>(sf::kGlyphHeight * scale));
            EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), rows));
            const int width = sf::kGlyphWidth * scale;
            for (int r = 0; r < sf::kGlyphHeight * scale; ++r)
                ASSERT_EQ(rows[r] >> width, 0u) << "ink right of the glyph, row " << r;
            // Reduced to 1x, the units 1x inks are more than half covered
            // and the others at most half (those between two slopes hold
            // both strokes' edges): nothing moved, missing or added.
            const std::uint8_t* one = sf::glyph(c);
            for (int uy = 0; uy < sf::kGlyphHeight; ++uy)
                for (int ux = 0; ux < sf::kGlyphWidth; ++ux) {
                    int count = 0;
                    for (int y = 0; y < scale; ++y)
                        for (int x = 0; x < scale; ++x)
                            count += bit(rows[uy * scale + y], width, ux * scale + x);
                    EXPECT_EQ(2 * count > scale * scale, bit(one[uy], sf::kGlyphWidth, ux))
                        << "unit " << ux << "," << uy;
                }
        }
    }
    // Drawn, not enlarged: a slope has finer steps than 1x's blocks.
    for (int scale : kDrawnScales)
        for (unsigned char c : {'/', 'O', 'S', 'v'}) {
            bool differs = false;
            for (int y = 0; y < sf::kGlyphHeight * scale; ++y)
                for (int x = 0; x < sf::kGlyphWidth * scale; ++x)
                    differs = differs || glyphInk(c, scale, x, y) != enlargedInk(c, scale, x, y);
            EXPECT_TRUE(differs) << c << " at " << scale << "x is 1x enlarged";
        }
}

// Surfaces of each depth and scale get the drawing of their scale, placed
// by the 1x measures in units (alignment and clipping included), or 1x's
// blocks at a scale without a drawing.
TEST(SystemFontScales, TextIsPlacedInUnitsAndDrawnAtTheSurfacesScale) {
    struct Place {
        const char* what;
        int x, y, w, h, halign, valign;
        int atX, atY;  // where the text's first cell lands
    };
    // kText measures 49 by 12.
    const Place places[] = {
        {"left top", 4, 3, 0, 0, 0, 3, 4, 3},
        {"centred in a box", 0, 0, 70, 30, 1, 4, 10, 9},
        {"right, bottom", 0, 0, 70, 30, 2, 5, 21, 18},
        {"cut at the left and the top", -9, -5, 0, 0, 0, 3, -9, -5},
        {"cut at the right and the bottom", 40, 25, 0, 0, 0, 3, 40, 25},
    };
    const PixelFormat formats[] = {PixelFormat::xrgb8888(), PixelFormat::rgb888(),
                                   PixelFormat::rgb565()};
    for (int scale : {1, 2, 3, 4, 5}) {
        for (const PixelFormat& format : formats) {
            for (const Place& p : places) {
                SCOPED_TRACE(std::string(p.what) + " at " + std::to_string(scale) + "x, " +
                             std::to_string(format.bitsPerPixel) + " bits");
                QF_ddSurface one(nullptr, 70, 30, format, "1x");
                QF_ddSurface scaled(nullptr, 70, 30, format, "scaled");
                scaled.setScale(scale);
                draw(one, p.x, p.y, p.w, p.h, kText, p.halign, p.valign);
                draw(scaled, p.x, p.y, p.w, p.h, kText, p.halign, p.valign);
                EXPECT_EQ(inkOf(scaled), expectedPixels(kText, p.atX, p.atY, 70, 30, scale));
                EXPECT_EQ(reducedToUnits(scaled), inkOf(one));
            }
        }
    }
}

TEST(SystemFontScales, KeptGlyphsAreDrawnAtTheScaleTheyLandOn) {
    for (int scale : kDrawnScales) {
        const auto both = velmora::test::drawBothWays(
            60, 20, scale, [](QF_ddSurface& s) { draw(s, 3, 2, 0, 0, kText, 0, 3); });
        EXPECT_EQ(inkOf(*both.kept), inkOf(*both.direct)) << scale << "x";
        EXPECT_EQ(inkOf(*both.kept), expectedPixels(kText, 3, 2, 60, 20, scale)) << scale << "x";
    }
}

}  // namespace
