// Text output: the system font's placement, alignment and clipping, checked
// pixel by pixel on software surfaces of every depth, and the hand-over to a
// bitmap font.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "framework/core/qf_string.h"
#include "framework/core/system_font.h"
#include "framework/core/win_surface.h"
#include "framework/images/bitmap_font.h"
#include "support/headless_fixture.h"

namespace {

namespace sf = qf::systemfont;
using Points = std::set<std::pair<int, int>>;
using qf::platform::PixelFormat;

// Each channel stays above 0 in every depth tested, so inked pixels never read as background.
const QF_Colour kInk = QF_Colour::rgb(200, 100, 50);

// Puts the bytes together lowest first by hand, so the expected values do not depend on the
// framework's own pixel reader.
std::uint32_t readPixel(const QF_ddSurface& s, int x, int y) {
    const int bytes = s.getPixelFormat().bytesPerPixel();
    const std::uint8_t* p = s.pixels() + static_cast<std::size_t>(y) * s.getPitch() +
                            static_cast<std::size_t>(x) * bytes;
    std::uint32_t v = 0;
    for (int b = 0; b < bytes; ++b) v |= static_cast<std::uint32_t>(p[b]) << (8 * b);
    return v;
}

// Counts on a new surface being all zeros: whatever differs from 0 was drawn.
Points inked(const QF_ddSurface& s) {
    Points points;
    for (int y = 0; y < s.getHeight(); ++y) {
        for (int x = 0; x < s.getWidth(); ++x) {
            if (readPixel(s, x, y) != 0) points.insert({x, y});
        }
    }
    return points;
}

// Where the system font puts the ink of `text` drawn at (x, y), cut to the
// surface.
Points expectedInk(const std::string& text, int x, int y, int width, int height) {
    Points points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t* rows = sf::glyph(static_cast<unsigned char>(text[i]));
        for (int r = 0; r < sf::kGlyphHeight; ++r) {
            for (int c = 0; c < sf::kGlyphWidth; ++c) {
                // The leftmost column is the highest of the kGlyphWidth bits, so c = 0 tests bit
                // kGlyphWidth - 1.
                if (!(rows[r] & (1u << (sf::kGlyphWidth - 1 - c)))) continue;
                const int px = x + static_cast<int>(i) * sf::kCellWidth + sf::kGlyphLeft + c;
                const int py = y + sf::kGlyphTop + r;
                if (px >= 0 && px < width && py >= 0 && py < height) points.insert({px, py});
            }
        }
    }
    return points;
}

// In these tests halign 0, 1 and 2 mean left, centre and right, and valign 3, 4 and 5 mean top,
// middle and bottom.
void draw(QF_ddSurface& s, int x, int y, int w, int h, const char* text, int halign, int valign,
          bool cursor = false) {
    const QF_String string(text);
    s.drawText(x, y, w, h, &string, kInk, 0x12345678u, halign, valign, cursor);
}

TEST(SystemFont, PrintableGlyphsHaveInkAndDifferFromEachOther) {
    std::set<std::vector<std::uint8_t>> seen;
    // Starts after the space, code 32, which would fail the check for ink.
    for (int code = 33; code < 127; ++code) {
        const std::uint8_t* rows = sf::glyph(static_cast<unsigned char>(code));
        const std::vector<std::uint8_t> glyph(rows, rows + sf::kGlyphHeight);
        bool ink = false;
        for (std::uint8_t row : glyph) {
            // Only the low five bits of a row may be set; a higher one would lie outside the
            // glyph.
            EXPECT_EQ(row & ~0x1Fu, 0u) << code;
            ink = ink || row;
        }
        EXPECT_TRUE(ink) << "code " << code;
        // The insertion reports false when an earlier code has the same rows, so a repeated glyph
        // fails here.
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
    }
    // Everything else shows one box, distinct from every printable glyph.
    for (int code : {0, 9, 31, 127, 128, 255}) {
        EXPECT_EQ(sf::glyph(static_cast<unsigned char>(code)), sf::glyph(0));
    }
    const std::uint8_t* box = sf::glyph(0);
    EXPECT_FALSE(seen.count(std::vector<std::uint8_t>(box, box + sf::kGlyphHeight)));
}

TEST(DrawText, PlacesTheTextByAlignment) {
    // "AB" measures 14 by 12 (the reference height of "Xj").
    struct Case {
        const char* what;
        // The room is the box less the text: 100 - 14 = 86 to the right, and half of it, 43,
        // centred. An odd room of 87 also gives 43. Negative room is rounded down, not towards
        // zero: 9 - 14 = -5 gives -3, and 3 - 12 = -9 gives -5.
        int x, y, w, h, halign, valign;
        // With the cursor on, the last character is drawn but not measured: "AB" counts as 7 wide,
        // so right alignment starts at 100 - 7 = 93.
        bool cursor;
        int atX, atY;
    } cases[] = {
        {"left top draws at the point", 10, 20, 100, 40, 0, 3, false, 10, 20},
        {"left top ignores the box", 10, 20, -50, -50, 0, 3, false, 10, 20},
        {"right", 10, 20, 100, 40, 2, 3, false, 10 + 86, 20},
        {"centre, even room", 10, 20, 100, 40, 1, 3, false, 10 + 43, 20},
        {"centre, odd room", 10, 20, 101, 40, 1, 3, false, 10 + 43, 20},
        {"bottom", 10, 20, 100, 40, 0, 5, false, 10, 20 + 28},
        {"middle", 10, 20, 100, 41, 0, 4, false, 10, 20 + 14},
        {"centre in a narrower box starts left of it", 30, 20, 9, 40, 1, 3, false, 30 - 3, 20},
        {"middle in a lower box rounds down", 10, 30, 3, 3, 0, 4, false, 10, 30 - 5},
        {"cursor is left out of the measure", 10, 20, 100, 40, 2, 3, true, 10 + 93, 20},
        {"unknown alignments place nothing", 10, 20, 100, 40, 7, 9, false, 10, 20},
    };
    for (const Case& c : cases) {
        QF_ddSurface surface(nullptr, 160, 80, PixelFormat::xrgb8888(), "text");
        draw(surface, c.x, c.y, c.w, c.h, "AB", c.halign, c.valign, c.cursor);
        EXPECT_EQ(inked(surface), expectedInk("AB", c.atX, c.atY, 160, 80)) << c.what;
    }
}

TEST(DrawText, CursorOnASingleCharacterStillMeasuresIt) {
    QF_ddSurface surface(nullptr, 64, 32, PixelFormat::xrgb8888(), "text");
    draw(surface, 0, 0, 20, 12, "_", 2, 3, true);
    // Leaving out the only character would measure 0 and start the text at 20, outside the box.
    // The rule is dropped for a single character, so it starts at 13.
    EXPECT_EQ(inked(surface), expectedInk("_", 20 - 7, 0, 64, 32));
}

TEST(DrawText, EmptyOrMissingTextDrawsNothing) {
    QF_ddSurface surface(nullptr, 32, 32, PixelFormat::xrgb8888(), "text");
    draw(surface, 0, 0, 32, 32, "", 1, 4);
    // The missing string goes straight to the surface, because the helper above builds a string
    // object from its text.
    surface.drawText(0, 0, 32, 32, nullptr, kInk, 0, 1, 4, false);
    EXPECT_TRUE(inked(surface).empty());
}

TEST(DrawText, ClipsToTheSurfaceAtEveryEdge) {
    const char* text = "Wg|@";
    // The small offsets cut glyphs at one edge or at a corner. The huge ones put everything
    // outside, and still leave room in an int for the few cells added: 2000000000 plus four cells
    // stays below 2147483647.
    struct Case {
        int x, y;
    } cases[] = {{-9, 5},   {30, 5},  {5, -6},          {5, 20},
                 {-12, -8}, {38, 26}, {-2000000000, 0}, {2000000000, 2000000000}};
    for (const Case& c : cases) {
        // At three bytes a pixel, a write past the right edge would land in the row's padding or
        // in the next row, where the comparison can show it as stray ink.
        QF_ddSurface surface(nullptr, 40, 30, PixelFormat::rgb888(), "text");
        draw(surface, c.x, c.y, 0, 0, text, 0, 3);
        EXPECT_EQ(inked(surface), expectedInk(text, c.x, c.y, 40, 30)) << c.x << "," << c.y;
    }
}

TEST(DrawText, WritesTheColourInEveryDepth) {
    struct Case {
        PixelFormat format;
        std::uint32_t pixel;
    } cases[] = {
        {PixelFormat::xrgb8888(), 0x00C86432u},
        {PixelFormat::rgb888(), 0x00C86432u},
        {PixelFormat::rgb565(), (25u << 11) | (25u << 5) | 6u},
    };
    // For 16 bits the channels lose their low bits: 200 >> 3 = 25, 100 >> 2 = 25 and 50 >> 3 = 6,
    // packed as 5, 6 and 5 bits.
    for (const Case& c : cases) {
        QF_ddSurface surface(nullptr, 20, 16, c.format, "text");
        draw(surface, 0, 0, 0, 0, "H", 0, 3);
        const Points ink = inked(surface);
        EXPECT_EQ(ink, expectedInk("H", 0, 0, 20, 16)) << c.format.bitsPerPixel;
        for (const auto& [x, y] : ink) {
            ASSERT_EQ(readPixel(surface, x, y), c.pixel) << c.format.bitsPerPixel;
        }
        // The row padding past the last pixel stays untouched.
        const int bytes = c.format.bytesPerPixel();
        // A row's pixels end at 20 times the bytes per pixel, which is 60 for rgb888. If the pitch
        // is no larger than that, the inner loop has nothing to check.
        for (int y = 0; y < 16; ++y) {
            for (int b = 20 * bytes; b < surface.getPitch(); ++b) {
                ASSERT_EQ(surface.pixels()[y * surface.getPitch() + b], 0);
            }
        }
    }
}

class DrawTextOnDevice : public HeadlessTest {};

TEST_F(DrawTextOnDevice, LostSurfaceGetsNothing) {
    std::unique_ptr<QF_Application> app(QF_Application::createApplication(nullptr));
    QF_Window* window = nullptr;
    std::unique_ptr<QF_DisplayDevice> device(
        QF_DisplayDevice::createDisplayDevice(app.get(), 64, 48, &window));
    QF_ddSurface* primary = implOf<_QF_DisplayDeviceI>(device.get())->getPrimarySurface();
    ASSERT_NE(primary, nullptr);
    // Changing the desktop's format under the primary surface is what makes it lost. Setting the
    // old format again is enough for the same surface to take text; the test makes no new one.
    platform.setDesktopFormat(PixelFormat::rgb565());
    ASSERT_TRUE(primary->isLost());
    draw(*primary, 0, 0, 0, 0, "lost", 0, 3);
    EXPECT_TRUE(inked(*primary).empty());
    platform.setDesktopFormat(PixelFormat::xrgb8888());
    draw(*primary, 0, 0, 0, 0, "back", 0, 3);
    EXPECT_EQ(inked(*primary), expectedInk("back", 0, 0, 64, 48));
    // The window came back through a plain pointer, so it is deleted by hand, while the device and
    // the application still exist. Those two go at the end of the scope, the device first.
    delete window;
}

// Stands in for a bitmap font and only notes its arguments. It keeps the pointers it is given, so
// a recorded call is good only while the surface and the string live.
class RecordingFont : public QF_BitmapFontI {
public:
    void drawText(QF_ddSurface* target, int x, int y, int w, int h, const QF_String* text,
                  int halign, int valign, int palette, bool cursor) override {
        calls.push_back({target, x, y, w, h, text, halign, valign, palette, cursor});
    }
    struct Call {
        QF_ddSurface* target;
        int x, y, w, h;
        const QF_String* text;
        int halign, valign, palette;
        bool cursor;
    };
    std::vector<Call> calls;
};

TEST(DrawText, WithAFontHandsEverythingButTheColourToIt) {
    QF_ddSurface surface(nullptr, 32, 32, PixelFormat::xrgb8888(), "text");
    RecordingFont font;
    const QF_String text("score");
    // The arguments checked below all differ in value, so two that changed places on the way would
    // show.
    drawBoxText(&surface, 3, 4, 50, 60, &text, &font, kInk, 0, 2, 5, 7, true);
    ASSERT_EQ(font.calls.size(), 1u);
    const RecordingFont::Call& call = font.calls[0];
    EXPECT_EQ(call.target, &surface);
    EXPECT_EQ(call.x, 3);
    EXPECT_EQ(call.y, 4);
    EXPECT_EQ(call.w, 50);
    EXPECT_EQ(call.h, 60);
    // Compares addresses: the font must get the caller's own string, not a copy.
    EXPECT_EQ(call.text, &text);
    EXPECT_EQ(call.halign, 2);
    EXPECT_EQ(call.valign, 5);
    EXPECT_EQ(call.palette, 7);
    EXPECT_TRUE(call.cursor);
    // The recording font draws nothing, so any ink would mean that the system font had drawn the
    // text too.
    EXPECT_TRUE(inked(surface).empty());
}

}  // namespace
