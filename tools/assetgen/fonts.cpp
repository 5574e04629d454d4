// Glyph strips of the three bitmap fonts: 8-bit pictures whose top row
// holds a marker pixel before every glyph of the glyph set (glyph_set.h:
// Latin-1, then the letters of the other languages the game ships).
// Letters are light with a dark rim, so they read on every background the
// game puts them on; the negative spacing each font is used with pays for
// the room the rim takes on both sides.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/images/compression.h"
#include "framework/images/glyph_set.h"
#include "framework/platform/utf8.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/style.h"
#include "game/common/picture_numbers.h"

namespace assetgen {

namespace pic = velmora::picture;

namespace {

constexpr std::uint8_t kKeyIndex = 0;
constexpr std::uint8_t kMarkerIndex = 255;
constexpr int kRamp = 254;  // indices 1 to 254: from the rim colour to the fill
// Wider than any strip at 1x, so that one is drawn in one piece.
constexpr int kBandWidth = 16384;

struct StripFont {
    int number;
    double size;
    double outline;
    int padLeft, padRight;  // together, minus the font's spacing
    Rgb fill;
};

std::string utf8Of(std::uint32_t code) {
    std::string s;
    qf::utf8::append(s, code);
    return s;
}

// The controls among the places stay empty, as does a letter the face
// lacks (its glyph 0 is the face's "missing" box): the fonts show '?'.
bool hasGlyph(cairo_t* cr, std::uint32_t code) {
    if (code == 127 || (code >= 128 && code < 160)) return false;
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    const std::string text = utf8Of(code);
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        cairo_get_scaled_font(cr), 0, 0, text.c_str(), static_cast<int>(text.size()), &glyphs,
        &count, nullptr, nullptr, nullptr);
    const bool found = status == CAIRO_STATUS_SUCCESS && count == 1 && glyphs[0].index != 0;
    cairo_glyph_free(glyphs);
    return found;
}

struct Cell {
    int column = 0;  // strip x of the glyph's first column
    int width = 0;
    double originX = 0;  // pen position inside the cell
};

struct StripRows {
    int height;
    double baseline;
};

// The rows of a strip at the size set on `cr`; row 0 is the marker row and
// glyphs start below it.
StripRows stripRows(cairo_t* cr, double outline) {
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    return {static_cast<int>(std::ceil(fe.ascent + fe.descent + 2 * outline)) + 1,
            1 + outline + fe.ascent};
}

std::unique_ptr<QF_StaticImageI> strip(const StripFont& f) {
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* pcr = cairo_create(probe);
    cairo_set_font_face(pcr, style::face(true));
    cairo_set_font_size(pcr, f.size);
    const auto [height, baseline] = stripRows(pcr, f.outline);

    const int places = qf::glyphs::count();
    std::vector<Cell> cells(static_cast<std::size_t>(places));
    int x = 0;
    for (int place = 0; place < places; ++place) {
        const std::uint32_t code = qf::glyphs::codeAt(place);
        Cell& c = cells[static_cast<std::size_t>(place)];
        c.column = x + 1;  // after the marker
        if (hasGlyph(pcr, code)) {
            cairo_text_extents_t e;
            cairo_text_extents(pcr, utf8Of(code).c_str(), &e);
            const double inkLeft = e.width > 0 ? e.x_bearing - f.outline : 0;
            c.originX = std::max<double>(f.padLeft, -inkLeft);
            const double inkRight = e.width > 0 ? c.originX + e.x_bearing + e.width + f.outline : 0;
            c.width = std::max(static_cast<int>(std::lround(c.originX + e.x_advance)) + f.padRight,
                               static_cast<int>(std::ceil(inkRight)));
        }
        x = c.column + c.width;
    }
    const int width = x;
    cairo_destroy(pcr);
    cairo_surface_destroy(probe);

    std::vector<QF_Colour> colours(256, QF_Colour::rgb(0, 0, 0));
    colours[kKeyIndex] = QF_Colour::rgb(255, 0, 255);
    colours[kMarkerIndex] = QF_Colour::rgb(0, 255, 0);
    for (int i = 0; i < kRamp; ++i) {
        const Rgb c = mix(style::kCocoa, f.fill, i / double(kRamp - 1));
        colours[1 + i] = QF_Colour::rgb(static_cast<std::uint8_t>(std::lround(c.r * 255)),
                                        static_cast<std::uint8_t>(std::lround(c.g * 255)),
                                        static_cast<std::uint8_t>(std::lround(c.b * 255)));
    }
    // The cells are laid out in the picture's units; a larger scale draws
    // the same cells with that many pixels for each.
    const int scale = drawScale();
    const int drawnWidth = width * scale, drawnHeight = height * scale;
    BITMAPINFOHEADER h;
    h.biWidth = drawnWidth;
    h.biHeight = drawnHeight;
    h.biBitCount = 8;
    auto dib = std::make_unique<DIB_Section>(h, nullptr, colours.data(), colours.size());
    if (!dib->hasBitmap()) return nullptr;
    // Drawn in bands of columns: cairo makes no surface wider than 32767.
    for (int band = 0; band < drawnWidth; band += kBandWidth) {
        const int bandWidth = std::min(kBandWidth, drawnWidth - band);
        // Two coverage masks: the letter with its rim, and the letter alone.
        cairo_surface_t* masks[2];
        for (int m = 0; m < 2; ++m) {
            masks[m] = cairo_image_surface_create(CAIRO_FORMAT_A8, bandWidth, drawnHeight);
            cairo_t* cr = cairo_create(masks[m]);
            if (band != 0) cairo_translate(cr, -band, 0);
            if (scale != 1) cairo_scale(cr, scale, scale);
            cairo_set_font_face(cr, style::face(true));
            cairo_set_font_size(cr, f.size);
            for (int place = 0; place < places; ++place) {
                const Cell& c = cells[static_cast<std::size_t>(place)];
                if (c.width == 0 || (c.column + c.width) * scale <= band ||
                    c.column * scale >= band + bandWidth)
                    continue;
                cairo_save(cr);
                cairo_rectangle(cr, c.column, 0, c.width, height);
                cairo_clip(cr);
                cairo_move_to(cr, c.column + c.originX, baseline);
                cairo_text_path(cr, utf8Of(qf::glyphs::codeAt(place)).c_str());
                cairo_set_source_rgba(cr, 0, 0, 0, 1);
                cairo_set_line_width(cr, (m == 0 ? 2 * f.outline : 0) + style::kStripEmbolden);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            cairo_destroy(cr);
            cairo_surface_flush(masks[m]);
        }
        const unsigned char* rim = cairo_image_surface_get_data(masks[0]);
        const unsigned char* letter = cairo_image_surface_get_data(masks[1]);
        const int stride = cairo_image_surface_get_stride(masks[0]);
        for (int y = 0; y < drawnHeight; ++y) {
            std::uint8_t* row = dib->row(y) + band;
            for (int px = 0; px < bandWidth; ++px) {
                const int a = rim[y * stride + px];
                const int l = letter[y * stride + px];
                const int cover = std::max(a, l);
                if (cover < 128) {
                    row[px] = kKeyIndex;
                    continue;
                }
                const double t = static_cast<double>(l) / cover;
                row[px] = static_cast<std::uint8_t>(1 + std::lround(t * (kRamp - 1)));
            }
        }
        for (cairo_surface_t* m : masks) cairo_surface_destroy(m);
    }
    // The marker row is the top `scale` rows; each marker as many columns.
    for (const Cell& c : cells)
        for (int y = 0; y < scale; ++y)
            std::fill_n(dib->row(y) + (c.column - 1) * scale, scale, kMarkerIndex);

    auto image = std::make_unique<QF_StaticImageI>(std::move(dib));
    image->setColourKeyIndex(kKeyIndex);
    image->setCodec(QF_Compression::find(1));
    return image;
}

}  // namespace

double boardLetteringBaseline(int boxHeight) {
    const style::TextStyle board = style::boardLettering();
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(probe);
    cairo_set_font_face(cr, style::face(true));
    cairo_set_font_size(cr, board.size);
    const StripRows rows = stripRows(cr, board.outline);
    cairo_destroy(cr);
    cairo_surface_destroy(probe);
    // A label centres the strip's rows in its box, rounding down.
    return ((boxHeight - rows.height) >> 1) + rows.baseline;
}

void addFonts(Album& album) {
    // Board font: board labels, records rows (26 high) and edit boxes; spacing -4.
    // Large font: the score in its 146 by 40 panel; spacing -2.
    // Small font: edit boxes that ask for it; spacing -1.
    const style::TextStyle board = style::boardLettering();
    const StripFont fonts[] = {
        {pic::kBoardFont, board.size, board.outline, 2, 2, board.fill},
        {pic::kLargeFont, 26, 2.0, 1, 1, {1.0, 0.84, 0.36}},
        {pic::kSmallFont, 15, 1.0, 1, 0, {1.0, 1.0, 1.0}},
    };
    for (const StripFont& f : fonts) album[f.number] = strip(f);
}

}  // namespace assetgen
