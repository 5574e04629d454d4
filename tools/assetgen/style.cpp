/*
 * Finds and loads the regular and bold typeface through Fontconfig and FreeType, and draws and
 * measures lines of text with cairo. Both text and textWidth call prepare, which sets the font on
 * the context by way of face; that loads a face on first use and keeps it until releaseFaces. When
 * drawScale is not 1, widths and letter positions come from a font laid out at 1x while the
 * outlines are drawn at the context's scale, so lines break and align as they do at 1x.
 */
#include "tools/assetgen/style.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace assetgen::style {

namespace {

// Fontconfig's match for Comfortaa, else the Debian path of the package.
std::string fontFile(bool bold) {
    std::string found;
    if (FcInit()) {
        FcPattern* want = FcNameParse(
            reinterpret_cast<const FcChar8*>(bold ? "Comfortaa:bold" : "Comfortaa:regular"));
        FcConfigSubstitute(nullptr, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result;
        if (FcPattern* match = FcFontMatch(nullptr, want, &result)) {
            FcChar8* family = nullptr;
            FcChar8* file = nullptr;
            // Fontconfig answers with the nearest font it has when the wanted one is missing, so
            // the family name has to be compared. The strings belong to the pattern; the path is
            // copied before the pattern is destroyed.
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                std::string(reinterpret_cast<char*>(family)) == "Comfortaa")
                found = reinterpret_cast<char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(want);
    }
    if (found.empty())
        found = std::string("/usr/share/fonts/truetype/comfortaa/Comfortaa-") +
                (bold ? "Bold" : "Regular") + ".ttf";
    return found;
}

// Index 0 is regular and 1 is bold in both arrays. Cairo does not take over an FT_Face handed to
// it, so ftFaces keeps each one alive for as long as cairo may use it.
FT_Library library = nullptr;
FT_Face ftFaces[2] = {nullptr, nullptr};
cairo_font_face_t* faces[2] = {nullptr, nullptr};

cairo_font_face_t* load(bool bold) {
    // FreeType returns nonzero on failure. The library is shared by both weights and set up by
    // whichever loads first.
    if (!library && FT_Init_FreeType(&library)) library = nullptr;
    const std::string file = fontFile(bold);
    FT_Face ftFace = nullptr;
    if (!library || FT_New_Face(library, file.c_str(), 0, &ftFace)) {
        std::fprintf(stderr, "velmora_assetgen: cannot load the font %s (fonts-comfortaa)\n",
                     file.c_str());
        // Ending the program here means that callers of face never have to handle a null font.
        std::exit(1);
    }
    ftFaces[bold ? 1 : 0] = ftFace;
    return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
}

void prepare(cairo_t* cr, const TextStyle& s) {
    cairo_set_font_face(cr, face(s.bold));
    cairo_set_font_size(cr, s.size);
}

}  // namespace

cairo_font_face_t* face(bool bold) {
    cairo_font_face_t*& f = faces[bold ? 1 : 0];
    if (!f) f = load(bold);
    return f;
}

void releaseFaces() {
    // Cairo keeps faces in its caches until its static data is reset.
    for (auto*& f : faces) {
        if (f) cairo_font_face_destroy(f);
        f = nullptr;
    }
    // The order matters: cairo's references go first, then the FreeType faces, then their library.
    // Cairo wants no other cairo object in use at this call, so surfaces and contexts must be gone
    // by now.
    cairo_debug_reset_static_data();
    for (auto*& f : ftFaces) {
        if (f) FT_Done_Face(f);
        f = nullptr;
    }
    if (library) FT_Done_FreeType(library);
    // With every pointer back to null, a later call of face would load from the start again.
    library = nullptr;
    FcFini();
}

TextStyle boardLettering() {
    TextStyle s;
    s.size = 17;
    s.fill = kCream;
    s.outline = 1.5;
    s.embolden = kStripEmbolden;
    return s;
}

namespace {

// The context's font as a 1x picture has it (hinted at the picture's own
// size), whatever scale the context draws at.
cairo_scaled_font_t* fontAt1x(cairo_t* cr) {
    // The identity matrix stands in for the context's own, so its scale does not reach the hinting
    // or the advances.
    cairo_matrix_t fontMatrix, identity;
    cairo_get_font_matrix(cr, &fontMatrix);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    cairo_font_options_t* own = cairo_font_options_create();
    cairo_get_font_options(cr, own);
    // Options set on the context win over the surface's defaults. The caller must destroy the font
    // returned.
    cairo_font_options_merge(options, own);
    cairo_scaled_font_t* font =
        cairo_scaled_font_create(cairo_get_font_face(cr), &fontMatrix, &identity, options);
    cairo_font_options_destroy(own);
    cairo_font_options_destroy(options);
    return font;
}

double advance(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t e;
    if (drawScale() == 1) {
        cairo_text_extents(cr, utf8.c_str(), &e);
        return e.x_advance;
    }
    cairo_scaled_font_t* font = fontAt1x(cr);
    cairo_scaled_font_text_extents(font, utf8.c_str(), &e);
    cairo_scaled_font_destroy(font);
    return e.x_advance;
}

// Lays the text's path as a 1x picture places its letters, drawn at the
// context's scale: larger pictures keep the 1x picture's lines letter for
// letter.
void pathAsAt1x(cairo_t* cr, const std::string& utf8, double left, double y) {
    // The glyph positions come from the 1x font, but cairo_glyph_path takes the shapes from the
    // context's font at its real scale. If the conversion fails, no path is added.
    cairo_scaled_font_t* font = fontAt1x(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font, left, y, utf8.c_str(), -1, &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS)
        cairo_glyph_path(cr, glyphs, count);
    cairo_glyph_free(glyphs);
    cairo_scaled_font_destroy(font);
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& s) {
    cairo_save(cr);
    prepare(cr, s);
    const double width = advance(cr, utf8);
    cairo_restore(cr);
    return width;
}

// The context's settings are restored on return, but cairo_save does not cover the path: one left
// open by the caller would be stroked and filled along with the letters.
double text(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& s) {
    cairo_save(cr);
    prepare(cr, s);
    const double width = advance(cr, utf8);
    double left = x;
    if (s.align == Align::Centre) left = x - width / 2;
    if (s.align == Align::Right) left = x - width;
    if (drawScale() == 1) {
        cairo_move_to(cr, left, y);
        cairo_text_path(cr, utf8.c_str());
    } else {
        pathAsAt1x(cr, utf8, left, y);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (s.outline > 0) {
        setColour(cr, s.outlineColour);
        // Half of a stroke falls outside the letter's edge. With boardLettering's values the line
        // is 2 * 1.5 + 0.8 = 3.8 wide and reaches 1.9 out; the embolden stroke then covers 0.4 of
        // that, which leaves a rim of 1.5.
        cairo_set_line_width(cr, 2 * s.outline + s.embolden);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, s.fill);
    if (s.embolden > 0) {
        cairo_set_line_width(cr, s.embolden);
        cairo_stroke_preserve(cr);
    }
    // The fill comes last, to cover the inner half of the strokes, and it clears the path that the
    // preserving strokes kept.
    cairo_fill(cr);
    cairo_restore(cr);
    return width;
}

double paragraph(cairo_t* cr, const std::string& utf8, double x, double y, double width,
                 double lineHeight, const TextStyle& s) {
    // Reading by words folds runs of spaces and line breaks into single spaces. Text without a
    // word draws nothing and returns y unchanged.
    std::istringstream words(utf8);
    std::string word, line;
    auto flush = [&] {
        if (line.empty()) return;
        text(cr, line, x, y, s);
        y += lineHeight;
        line.clear();
    };
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word wider than the limit still gets a line to itself, unbroken, since an empty line
        // accepts whatever comes.
        if (!line.empty() && textWidth(cr, longer, s) > width) {
            flush();
            line = word;
        } else {
            line = longer;
        }
    }
    flush();
    return y;
}

}  // namespace assetgen::style
