// The one palette and the one typeface every picture shares.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/canvas.h"

namespace assetgen::style {

inline constexpr Rgb kCream{1.00, 0.96, 0.88};
inline constexpr Rgb kPaper{0.98, 0.90, 0.76};
inline constexpr Rgb kCaramel{0.82, 0.52, 0.26};
inline constexpr Rgb kToffee{0.62, 0.36, 0.18};
inline constexpr Rgb kCocoa{0.30, 0.17, 0.10};  // every outline
inline constexpr Rgb kHoney{0.99, 0.76, 0.28};
inline constexpr Rgb kTomato{0.90, 0.33, 0.24};
inline constexpr Rgb kMint{0.40, 0.72, 0.52};
inline constexpr Rgb kPlum{0.52, 0.30, 0.50};
inline constexpr Rgb kOat{0.78, 0.72, 0.64};  // disabled controls

// Comfortaa Bold (or Regular) as a cairo face, loaded once.
cairo_font_face_t* face(bool bold = true);
// Frees the faces and the font libraries' caches; called once at exit, so
// leak checkers see a clean run.
void releaseFaces();

enum class Align { Left, Centre, Right };

struct TextStyle {
    double size = 16;
    Rgb fill = kCocoa;
    Align align = Align::Left;
    bool bold = true;
    double outline = 0;  // width of a darker rim around each letter, 0 for none
    Rgb outlineColour = kCocoa;
    double embolden = 0;  // width of a stroke that thickens each letter's fill
};

// How much the glyph strips thicken their letters, so a light fill is not
// eaten up by the rim at small sizes.
inline constexpr double kStripEmbolden = 0.8;

// The lettering of font 113, light with a dark rim: the level panel writes
// its words in it, so that they match the numbers the font puts beside them.
TextStyle boardLettering();

// Draws one line with its baseline at y; x is the left edge, centre or
// right edge by the alignment. Returns the advance width.
double text(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& s);
// Lines broken at spaces to fit `width`, drawn `lineHeight` apart from the
// baseline y; returns the baseline after the last line.
double paragraph(cairo_t* cr, const std::string& utf8, double x, double y, double width,
                 double lineHeight, const TextStyle& s);
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& s);

}  // namespace assetgen::style
