// Setting a text in the fixed size of its picture. A text that does not
// fit at its size is set smaller, down to kSmallest of it, and then broken
// into more lines; one that still does not fit, or holds a letter the
// typeface lacks, is a misfit, and the generator fails rather than cut it.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/assetgen/style.h"

namespace assetgen::fit {

inline constexpr double kSmallest = 0.62;

// Where the ink of a text may go, in picture pixels.
struct Area {
    double left, top, right, bottom;
};

// Lines centred on a middle line: the first baseline sits at
// middle - lineFactor * size * (lines - 1) / 2 + 0.36 * size, as the English
// pictures place them. x is the left edge, centre or right edge by the
// style's alignment.
struct Block {
    double x;
    double middle;
    double lineFactor = 1.35;
    bool mayWrap = false;
};

// Draws `text` (lines broken at '\n') in the block, fitted to `area`.
// Returns the size used, 0 for a misfit (which is recorded and drawn
// nothing).
double drawBlock(cairo_t* cr, const std::string& text, style::TextStyle s, const Block& block,
                 const Area& area);

// Paragraphs broken at spaces to `width` from the baseline `firstBaseline`,
// `lineHeight` apart and `gap` more between paragraphs, shrunk together
// until their ink ends above area.bottom. Returns the baseline after the
// last line (as style::paragraph does), or 0 for a misfit.
double drawParagraphs(cairo_t* cr, const std::vector<std::string>& paragraphs, double x,
                      double firstBaseline, double width, double lineHeight, double gap,
                      style::TextStyle s, const Area& area);

// The texts are fitted once, at 1x; every larger scale sets each text as
// 1x did (the same size and lines, in the same order of calls), so the
// pictures hold the same layout at every scale. Called before each scale's
// pictures are drawn, 1x first.
void startScale(int scale);

// Names what is drawn in misfit messages ("de", say); empty for English.
void setLanguage(const std::string& code);
// The misfits so far, one line each.
const std::vector<std::string>& misfits();

}  // namespace assetgen::fit
