/*
 * Sets text at the largest size whose ink stays inside a given area, and collects a message for
 * text that cannot be set. At scale 1 each successful call records its size, lines and baselines.
 * At other scales the calls replay those records instead of measuring again, so line breaks and
 * sizes stay the same at every scale. This works only if scale 1 is drawn first and the later
 * scales draw the same texts in the same order. The records, the replay position and the messages
 * are shared by all calls.
 */
#include "tools/assetgen/fit.h"

#include <algorithm>
#include <sstream>

namespace assetgen::fit {

namespace {

// Used only to label messages; it has no effect on layout.
std::string language;
std::vector<std::string> found;

// One fitted text: the size it was set at and where its lines went.
struct Decision {
    std::string text;
    double size = 0;
    std::vector<std::pair<std::string, double>> placed;  // line, baseline
    double result = 0;                                   // what the drawing call returned
};
// Filled in drawing order at scale 1 and left unchanged during replay, so pointers into it stay
// good there.
std::vector<Decision> decisions;
bool replaying = false;
std::size_t nextDecision = 0;

// The decision 1x made for `text`, or null (a misfit) when 1x drew others.
const Decision* replayed(const std::string& text) {
    // Records are matched by position, and the text is a check on that. After a mismatch the
    // position stays put: an extra text is reported alone and the next one still matches, but a
    // text left out makes those after it fail.
    if (nextDecision >= decisions.size() || decisions[nextDecision].text != text) {
        found.push_back("\"" + text + "\" is not laid out as at 1x");
        return nullptr;
    }
    return &decisions[nextDecision++];
}

// Draws what 1x decided for `text` and returns what 1x returned; 0 when
// 1x decided nothing for it.
double drawReplayed(cairo_t* cr, const std::string& text, style::TextStyle s, double x) {
    const Decision* d = replayed(text);
    if (!d) return 0;
    s.size = d->size;
    // The baselines come from the record, while x, colour and alignment come from the present
    // call.
    for (const auto& [line, baseline] : d->placed) style::text(cr, line, x, baseline, s);
    return d->result;
}

// Line breaks are shown as bars to keep each message on one line. With language de, a text of A
// and B on two lines reads de: "A|B" and then the reason.
void misfit(const std::string& text, const char* why) {
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\n', '|');
    found.push_back((language.empty() ? std::string("en") : language) + ": \"" + shown + "\" " +
                    why);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    // Empty text still gives one empty line, because place subtracts one from an unsigned count.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Changes the context's font, so the callers here wrap it in a save and restore.
void prepare(cairo_t* cr, const style::TextStyle& s) {
    cairo_set_font_face(cr, style::face(s.bold));
    cairo_set_font_size(cr, s.size);
}

// Every letter has a glyph of its own in the typeface; line breaks aside.
bool covered(cairo_t* cr, std::string text, const style::TextStyle& s) {
    // A line break has no glyph and would be taken for a missing letter.
    std::replace(text.begin(), text.end(), '\n', ' ');
    cairo_save(cr);
    prepare(cr, s);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    bool ok =
        cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, text.c_str(), -1, &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS;
    for (int i = 0; ok && i < count; ++i)
        if (glyphs[i].index == 0) ok = false;
    cairo_glyph_free(glyphs);
    cairo_restore(cr);
    return ok;
}

// The ink of one line drawn at (left, baseline), its rim included.
Area inkOf(cairo_t* cr, const std::string& line, double left, double baseline,
           const style::TextStyle& s) {
    cairo_save(cr);
    prepare(cr, s);
    cairo_text_extents_t e;
    cairo_text_extents(cr, line.c_str(), &e);
    cairo_restore(cr);
    // The outline counts in full and the emboldening by half on each side. With left 10, bearing
    // 1, width 50 and an outline of 1.4, the ink runs from 9.6 to 62.4.
    const double rim = s.outline + s.embolden / 2;
    // A blank line has no ink, so it shrinks to a point without a rim.
    if (e.width <= 0) return {left, baseline, left, baseline};
    return {left + e.x_bearing - rim, baseline + e.y_bearing - rim,
            left + e.x_bearing + e.width + rim, baseline + e.y_bearing + e.height + rim};
}

double leftEdge(cairo_t* cr, const std::string& line, double x, const style::TextStyle& s) {
    const double w = style::textWidth(cr, line, s);
    if (s.align == style::Align::Centre) return x - w / 2;
    if (s.align == style::Align::Right) return x - w;
    return x;
}

// A pixel of room on every side: anti-aliasing greys the pixel beyond the
// ink's box.
bool inside(const Area& ink, const Area& area) {
    return ink.left >= area.left + 1 && ink.right <= area.right - 1 && ink.top >= area.top + 1 &&
           ink.bottom <= area.bottom - 1;
}

// Words broken at spaces into lines no wider than `width`.
std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double width,
                              const style::TextStyle& s) {
    // Fills each line with as many words as it can take. A single word wider than the width keeps
    // a line to itself and is left for the fit check to refuse. Runs of spaces become one, and
    // blank text gives no lines.
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && style::textWidth(cr, longer, s) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

struct Placed {
    std::vector<std::string> lines;
    std::vector<double> baselines;
};

Placed place(const std::vector<std::string>& lines, const style::TextStyle& s, const Block& b) {
    Placed p{lines, {}};
    const double lineHeight = s.size * b.lineFactor;
    // Centres the lines on the block's middle, then drops the baselines by 0.36 of the size. Size
    // 16, factor 1.1 and middle 18 give 23.76 for one line, and 14.96 and 32.56 for two.
    double y = b.middle - lineHeight * (lines.size() - 1) / 2.0 + s.size * 0.36;
    for (std::size_t i = 0; i < lines.size(); ++i, y += lineHeight) p.baselines.push_back(y);
    return p;
}

bool fits(cairo_t* cr, const Placed& p, const style::TextStyle& s, double x, const Area& area) {
    for (std::size_t i = 0; i < p.lines.size(); ++i)
        if (!inside(inkOf(cr, p.lines[i], leftEdge(cr, p.lines[i], x, s), p.baselines[i], s), area))
            return false;
    return true;
}

// Sizes from the given one down to kSmallest of it, half a pixel apart.
std::vector<double> sizesFrom(double size) {
    std::vector<double> sizes;
    // 16 is followed by 15.5, 15 and so on; the tiny allowance keeps rounding from losing the last
    // step.
    for (double v = size; v >= size * kSmallest - 1e-9; v -= 0.5) sizes.push_back(v);
    return sizes;
}

}  // namespace

// Returns the size used, or 0 with a message and nothing drawn when no size fits.
double drawBlock(cairo_t* cr, const std::string& text, style::TextStyle s, const Block& block,
                 const Area& area) {
    if (replaying) return drawReplayed(cr, text, s, block.x);
    if (!covered(cr, text, s)) {
        misfit(text, "has a letter the typeface lacks");
        return 0;
    }
    const double full = s.size;
    const auto given = splitLines(text);
    // The first pass keeps the given line breaks through all the sizes; only then does the second
    // wrap afresh, from full size again. A smaller size is therefore preferred to a new break.
    for (int pass = 0; pass < (block.mayWrap ? 2 : 1); ++pass) {
        for (double size : sizesFrom(full)) {
            s.size = size;
            std::vector<std::string> lines = given;
            if (pass == 1) {
                std::string joined;
                for (const auto& l : given) joined += (joined.empty() ? "" : " ") + l;
                // Wraps to the full width, though fits also wants room for the rim and a pixel
                // each side, so fits still has the last word.
                lines = wrap(cr, joined, area.right - area.left, s);
            }
            const Placed p = place(lines, s, block);
            if (!fits(cr, p, s, block.x, area)) continue;
            Decision d{text, size, {}, size};
            for (std::size_t i = 0; i < p.lines.size(); ++i) {
                style::text(cr, p.lines[i], block.x, p.baselines[i], s);
                d.placed.emplace_back(p.lines[i], p.baselines[i]);
            }
            decisions.push_back(std::move(d));
            return size;
        }
    }
    misfit(text, "does not fit its picture");
    return 0;
}

// Tries the whole column at one size after another, and draws only when every line fits, as drawn
// text could not be taken back. The ink check takes x as the left edge, so it suits left-aligned
// text.
double drawParagraphs(cairo_t* cr, const std::vector<std::string>& paragraphs, double x,
                      double firstBaseline, double width, double lineHeight, double gap,
                      style::TextStyle s, const Area& area) {
    std::string all;
    // The joined text is also the key that finds this record again in replay.
    for (const auto& p : paragraphs) all += p + "\n";
    if (replaying) return drawReplayed(cr, all, s, x);
    if (!covered(cr, all, s)) {
        misfit(all, "has a letter the typeface lacks");
        return 0;
    }
    const double full = s.size;
    for (double size : sizesFrom(full)) {
        s.size = size;
        // Line height and gap shrink with the text: a height of 20 at size 16 becomes 17.5 at size
        // 14.
        const double line = lineHeight * size / full;
        std::vector<std::pair<std::string, double>> placed;
        double y = firstBaseline;
        bool ok = true;
        for (const auto& paragraph : paragraphs) {
            for (const auto& l : wrap(cr, paragraph, width, s)) {
                ok = ok && inside(inkOf(cr, l, x, y, s), area);
                placed.emplace_back(l, y);
                y += line;
            }
            y += gap * size / full;
        }
        if (!ok) continue;
        for (const auto& [l, baseline] : placed) style::text(cr, l, x, baseline, s);
        // The gap after the last paragraph is taken off again, so the result is the next free
        // baseline. Two one-line paragraphs from 100, with height 20 and gap 8, sit at 100 and 128
        // and return 148.
        decisions.push_back({all, size, std::move(placed), y - gap * size / full});
        return decisions.back().result;
    }
    misfit(all, "does not fit its picture");
    return 0;
}

// Scale 1 drops the old records and starts new ones; any other scale goes back to the first record
// and replays.
void startScale(int scale) {
    replaying = scale != 1;
    nextDecision = 0;
    if (!replaying) decisions.clear();
}

void setLanguage(const std::string& code) { language = code; }

// Messages pile up across languages and scales; a new scale does not clear them.
const std::vector<std::string>& misfits() { return found; }

}  // namespace assetgen::fit
