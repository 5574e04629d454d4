// Captions and messages of the dialogs, the help and credits pages and the
// level banners. Pictures on the dialog's filling are opaque on its cream,
// so their letters keep smooth edges; banners fly over the board, keyed.
#include <cmath>
#include <vector>

#include "framework/images/compression.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

using style::Align;
using style::TextStyle;

std::unique_ptr<Canvas> creamCanvas(int w, int h) {
    auto c = std::make_unique<Canvas>(w, h);
    setColour(c->cr(), style::kCream);
    cairo_paint(c->cr());
    return c;
}

TextStyle body(double size, Align align = Align::Left) {
    TextStyle s;
    s.size = size;
    s.align = align;
    return s;
}

std::unique_ptr<QF_StaticImageI> caption(int w, int h, const char* text, double size,
                                         Align align = Align::Left) {
    auto c = creamCanvas(w, h);
    const double x = align == Align::Left ? 2 : align == Align::Centre ? w / 2.0 : w - 2;
    style::text(c->cr(), text, x, h / 2.0 + size * 0.36, body(size, align));
    return c->opaqueImage();
}

std::unique_ptr<QF_StaticImageI> message(int w, int h, const char* text, double size) {
    auto c = creamCanvas(w, h);
    cairo_t* cr = c->cr();
    // Centre each line of the broken paragraph.
    TextStyle s = body(size, Align::Centre);
    std::vector<std::string> lines;
    std::string line;
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == 0) {
            lines.push_back(line);
            line.clear();
            if (*p == 0) break;
        } else {
            line += *p;
        }
    }
    const double lineHeight = size * 1.35;
    double y = h / 2.0 - lineHeight * (lines.size() - 1) / 2.0 + size * 0.36;
    for (const auto& l : lines) {
        style::text(cr, l, w / 2.0, y, s);
        y += lineHeight;
    }
    return c->opaqueImage();
}

std::unique_ptr<QF_StaticImageI> helpLeft() {
    auto c = creamCanvas(234, 232);
    cairo_t* cr = c->cr();
    TextStyle title = body(18);
    title.fill = style::kToffee;
    style::text(cr, "How to play", 2, 20, title);
    const TextStyle s = body(13);
    style::paragraph(cr, "Swap two neighbouring foods to line up three or more of a kind.", 2, 46, 228, 17, s);
    // Room at (97, 107) for the swapping pair the dialog animates.
    style::paragraph(cr, "Rows and columns both count. Every food in a line is eaten, and more fall in from above.", 2, 180, 228, 17, s);
    return c->opaqueImage();
}

std::unique_ptr<QF_StaticImageI> helpRight() {
    auto c = creamCanvas(234, 232);
    cairo_t* cr = c->cr();
    const TextStyle s = body(13);
    style::paragraph(cr, "Clear each level before the time bar runs out.", 2, 16, 228, 17, s);
    // Room at (107, 62) for the line of three the dialog animates.
    style::paragraph(cr, "Stuck? Press Hint to see a move. A \"?\" hides a food until you point at it.", 2, 136, 228, 17, s);
    return c->opaqueImage();
}

std::unique_ptr<QF_StaticImageI> helpFoods() {
    auto c = creamCanvas(400, 48);
    for (int k = 0; k < 12; ++k) drawFood(c->cr(), k, 3 + k * 33, 8, 32);
    return c->opaqueImage();
}

std::unique_ptr<QF_StaticImageI> credits() {
    auto c = creamCanvas(300, 270);
    cairo_t* cr = c->cr();
    TextStyle title = body(30, Align::Centre);
    title.fill = style::kCaramel;
    title.outline = 1.5;
    style::text(cr, "Velmora", 150, 40, title);
    const TextStyle s = body(13, Align::Centre);
    TextStyle small = body(12, Align::Centre);
    small.fill = style::kToffee;
    style::text(cr, "version 1.03", 150, 62, small);
    style::text(cr, "A game by Orvane Studios", 150, 100, s);
    style::text(cr, "Pictures, sounds and music", 150, 134, s);
    style::text(cr, "are made by the game's own tools.", 150, 152, s);
    style::text(cr, "Lettering: Comfortaa,", 150, 186, s);
    style::text(cr, "under the SIL Open Font Licence.", 150, 204, s);
    style::text(cr, "Thank you for playing!", 150, 246, s);
    for (int k = 0; k < 2; ++k) drawFood(cr, k * 10, k ? 250 : 18, 12, 32);
    return c->opaqueImage();
}

std::unique_ptr<QF_StaticImageI> banner(const char* text, Rgb colour) {
    Canvas c(380, 80);
    cairo_t* cr = c.cr();
    // Ribbon tails behind the band.
    for (int side : {-1, 1}) {
        const double x = 190 + side * 176;
        cairo_move_to(cr, x - side * 40, 26);
        cairo_line_to(cr, x + side * 12, 26);
        cairo_line_to(cr, x, 48);
        cairo_line_to(cr, x + side * 12, 70);
        cairo_line_to(cr, x - side * 40, 70);
        cairo_close_path(cr);
        fillGradient(cr, 26, 70, darker(colour, 0.15), darker(colour, 0.35));
        setColour(cr, style::kCocoa);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    roundedRect(cr, 30, 8, 320, 56, 18);
    fillGradient(cr, 8, 64, lighter(colour, 0.3), colour);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, 40, 12, 300, 18, 9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    TextStyle s = body(28, Align::Centre);
    s.fill = style::kCream;
    s.outline = 2;
    style::text(cr, text, 190, 46, s);
    auto image = c.keyedImage(style::kCocoa);
    image->setCodec(QF_Compression::find(1));
    return image;
}

}  // namespace

void addTexts(Album& album) {
    QF_Compression* rle = QF_Compression::find(1);
    album[75] = caption(80, 26, "Music", 16);
    album[76] = caption(80, 26, "Sound", 16);
    album[77] = caption(200, 22, "Full screen", 15);
    album[78] = caption(240, 20, "Show help at start", 15);
    album[79] = caption(300, 22, "Do not show this again", 15);
    album[81] = caption(200, 30, "Enter your name", 18, Align::Centre);
    album[84] = message(300, 50, "Do you really want to quit?", 17);
    album[88] = message(170, 44, "No more moves!", 18);
    album[89] = message(170, 44, "Time is up!", 18);
    album[92] = message(300, 80, "Start a new game?\nThe game you are playing\nwill be lost.", 16);
    album[85] = credits();
    album[109] = helpLeft();
    album[110] = helpRight();
    album[80] = helpFoods();
    for (auto& [number, image] : album)
        if (number >= 75 && number <= 110) image->setCodec(rle);
    album[90] = banner("Get Ready!", style::kMint);
    album[91] = banner("Level Complete!", style::kTomato);
}

}  // namespace assetgen
