/*
 * Enlarges a one-colour bitmap font by redrawing each glyph as squares and diagonal strokes, then
 * turning the result back into rows of bits. drawSystemGlyph does this for one glyph and scale
 * through drawDesign; writeTable prints the rows as hexadecimal source text, and writeSheet paints
 * them beside the 1x glyphs for comparison by eye. writeSystemFontTables runs the tables first and
 * the optional sheet last. Throughout, the leftmost pixel of a row is its highest used bit.
 */
#include "tools/assetgen/system_font_drawing.h"

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "framework/core/system_font.h"
#include "tools/assetgen/packing.h"

namespace sf = qf::systemfont;

namespace assetgen {
namespace {

// The tables hold the printable codes, then the hollow box of every other.
constexpr int kFirstCode = 32;
// The 95 codes from 32 to 126, and one entry for the box.
constexpr int kGlyphs = 96;
constexpr unsigned char kBoxCode = 0;

// Index 0 gives code 32 and index 94 gives 126; index 95 would be 127, so it becomes the box.
unsigned char codeOf(int index) {
    return index + kFirstCode < 127 ? static_cast<unsigned char>(index + kFirstCode) : kBoxCode;
}

// Anything outside the grid counts as empty, so the callers can look at the neighbours of edge
// pixels without checks of their own.
bool ink(const std::uint8_t* rows, int c, int r) {
    if (c < 0 || c >= sf::kGlyphWidth || r < 0 || r >= sf::kGlyphHeight) return false;
    return (rows[r] >> (sf::kGlyphWidth - 1 - c)) & 1u;
}

// The design in units: a unit square for every ink pixel, except one that
// only joins two diagonal steps (the middle of a slope, whose stroke draws
// it), and a stroke between the centres of diagonal neighbours that no ink
// pixel beside both already joins. The strokes are a little narrower than
// a unit: a whole unit fills the corner between two slopes half full at 3x,
// where 1x leaves it empty.
void drawDesign(cairo_t* cr, const std::uint8_t* rows) {
    for (int r = 0; r < sf::kGlyphHeight; ++r)
        for (int c = 0; c < sf::kGlyphWidth; ++c) {
            if (!ink(rows, c, r)) continue;
            const bool straight = ink(rows, c - 1, r) || ink(rows, c + 1, r) ||
                                  ink(rows, c, r - 1) || ink(rows, c, r + 1);
            // Counts the diagonal neighbours that a stroke will join to this pixel. The test
            // matches the one in the stroke loop below, so a pixel left without a square has at
            // least two strokes through its centre.
            int slopes = 0;
            for (int dr : {-1, 1})
                for (int dc : {-1, 1})
                    if (ink(rows, c + dc, r + dr) && !ink(rows, c + dc, r) && !ink(rows, c, r + dr))
                        ++slopes;
            // In a lone diagonal of three pixels the middle one has two slopes and gets no square,
            // while each end has one and keeps it. An isolated pixel has none and keeps its square
            // too.
            if (straight || slopes < 2) cairo_rectangle(cr, c, r, 1, 1);
        }
    // Filling clears the path, so the strokes below start from an empty one and the squares are
    // not outlined.
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each diagonal pair is met once, from its upper pixel, so the last row has nothing to start.
    for (int r = 0; r + 1 < sf::kGlyphHeight; ++r)
        for (int c = 0; c < sf::kGlyphWidth; ++c) {
            // Ink directly below already links this pixel to both lower diagonals, so neither
            // needs a stroke.
            if (!ink(rows, c, r) || ink(rows, c, r + 1)) continue;
            for (int dc : {-1, 1}) {
                if (!ink(rows, c + dc, r + 1) || ink(rows, c + dc, r)) continue;
                cairo_move_to(cr, c + 0.5, r + 0.5);
                cairo_line_to(cr, c + dc + 0.5, r + 1.5);
            }
        }
    cairo_stroke(cr);
}

// The row is padded with zeros to a fixed width. Even eight digits make only 11 characters with
// the prefix and comma, which fits the buffer.
void writeRow(std::ofstream& out, std::uint32_t row, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X,", digits, static_cast<unsigned>(row));
    out << text;
}

bool writeTable(const std::filesystem::path& path, int scale) {
    std::ofstream out(path, std::ios::binary);
    const int width = sf::kGlyphWidth * scale;
    // Four pixels make a hexadecimal digit, rounded up: a width of 18 would take (18 + 3) / 4 = 5
    // digits.
    const int digits = (width + 3) / 4;
    out << "// The system font drawn at " << scale << "x by velmora_assetgen system-font from\n"
        << "// the 1x design; drawn again, never edited. " << sf::kGlyphHeight * scale
        << " rows a glyph of " << width << " pixels,\n"
        << "// the leftmost the highest bit: codes 32 to 126, then the hollow box.\n";
    for (int i = 0; i < kGlyphs; ++i) {
        const std::vector<std::uint32_t> rows = drawSystemGlyph(codeOf(i), scale);
        // The box's code is 0, and printing it as a character would put a null byte into the
        // source text.
        if (codeOf(i) == kBoxCode)
            out << "// the box\n";
        else
            out << "// " << int{codeOf(i)} << " '" << static_cast<char>(codeOf(i)) << "'\n";
        int column = 0;
        for (std::uint32_t row : rows) {
            // An entry takes its digits plus "0x" and the comma. With 5 digits that is 8
            // characters, so 12 entries fill 96 columns and the thirteenth starts a new line.
            if (column + digits + 3 > 100) {
                out << "\n";
                column = 0;
            }
            writeRow(out, row, digits);
            column += digits + 3;
        }
        out << "\n";
    }
    // A stream stays failed once opening or writing has failed, so one test here serves for the
    // whole loop.
    return static_cast<bool>(out);
}

// Every glyph in a column of cells: 1x enlarged, then each drawn scale, at
// 12 sheet pixels a 1x pixel (3 a 4x pixel) so that steps can be counted.
bool writeSheet(const std::filesystem::path& path) {
    // 12 divides evenly by every scale from 1 to 4, so glyphs of all scales come out the same size
    // on the sheet.
    constexpr int kUnit = 12, kGap = 2 * kUnit;
    const int cellWidth = sf::kGlyphWidth * kUnit + kGap;
    const int cellHeight = sf::kGlyphHeight * kUnit + kGap;
    const int perRow = 24;
    const int rowsOfGlyphs = (kGlyphs + perRow - 1) / perRow;
    const int scales[] = {1, 2, 3, 4};
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, perRow * cellWidth,
                                                    rowsOfGlyphs * 4 * cellHeight);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = 0x203040;
    for (int i = 0; i < kGlyphs; ++i)
        for (int k = 0; k < 4; ++k) {
            const int scale = scales[k];
            std::vector<std::uint32_t> rows;
            if (scale == 1) {
                const std::uint8_t* one = sf::glyph(codeOf(i));
                // The 1x bytes are widened to the type of the drawn rows, so one bit test below
                // reads both.
                rows.assign(one, one + sf::kGlyphHeight);
            } else {
                rows = drawSystemGlyph(codeOf(i), scale);
            }
            const int px = kUnit / scale;
            const int left = (i % perRow) * cellWidth + kGap / 2;
            // Each line of glyphs takes four bands of cells, one a scale. Glyph 25 at 3x (k = 2)
            // lands in column 1, band 1 * 4 + 2 = 6.
            const int top = ((i / perRow) * 4 + k) * cellHeight + kGap / 2;
            const int width = sf::kGlyphWidth * scale;
            for (int r = 0; r < static_cast<int>(rows.size()); ++r)
                for (int c = 0; c < width; ++c) {
                    const bool on = (rows[r] >> (width - 1 - c)) & 1u;
                    for (int y = 0; y < px; ++y)
                        for (int x = 0; x < px; ++x)
                            reinterpret_cast<std::uint32_t*>(data + (top + r * px + y) *
                                                                        stride)[left + c * px + x] =
                                on ? 0xF0F0F0 : 0x304860;
                }
        }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

// Returns one value a pixel row, top first. The scaled width must not exceed 32, the number of
// bits in a value.
std::vector<std::uint32_t> drawSystemGlyph(unsigned char code, int scale) {
    const int width = sf::kGlyphWidth * scale;
    const int height = sf::kGlyphHeight * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    // From here one unit is one 1x pixel, so drawDesign needs no knowledge of the scale.
    cairo_scale(cr, scale, scale);
    drawDesign(cr, sf::glyph(code));
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(height), 0);
    // A pixel at least half covered is ink: the font draws in one colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (data[y * stride + x] >= 128) rows[y] |= 1u << (width - 1 - x);
    cairo_surface_destroy(surface);
    return rows;
}

bool writeSystemFontTables(const std::filesystem::path& folder,
                           const std::filesystem::path& sheet) {
    // The error code is not looked at: without a usable folder the first table fails to open and
    // the result is false. A failure stops the run, leaving earlier tables in place and the sheet
    // unwritten.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int scale : kLargerScales)
        if (!writeTable(folder / ("system_font_" + std::to_string(scale) + "x.inc"), scale))
            return false;
    return sheet.empty() || writeSheet(sheet);
}

}  // namespace assetgen
