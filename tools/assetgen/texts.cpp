// Captions and messages of the dialogs, the help and credits pages and the
// level banners. Pictures on the dialog's filling are opaque on its cream,
// so their letters keep smooth edges; banners fly over the board, keyed.
#include <cmath>
#include <vector>

#include "framework/images/compression.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/style.h"
#include "game/common/picture_numbers.h"

namespace assetgen {

namespace pic = velmora::picture;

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

// The help page's body text: 13 pixels on 16-pixel lines, broken to the
// width of its half.
constexpr double kHelpSize = 13;
constexpr double kHelpLine = 16;
constexpr double kHelpWidth = 228;

double helpText(cairo_t* cr, const char* text, double y, double width = kHelpWidth) {
    return style::paragraph(cr, text, 2, y, width, kHelpLine, body(kHelpSize));
}

std::unique_ptr<QF_StaticImageI> helpLeft() {
    auto c = creamCanvas(234, 232);
    cairo_t* cr = c->cr();
    TextStyle title = body(18);
    title.fill = style::kToffee;
    style::text(cr, "How to play", 2, 20, title);
    helpText(cr, "Swap two neighbouring foods to make a line of three or more, across or down.",
             46);
    // Room at (97, 107) for the swapping pair the dialog animates.
    helpText(
        cr,
        "A swap that makes no line goes back. Lines are eaten, and new foods fall in from above.",
        182);
    return c->opaqueImage();
}

std::unique_ptr<QF_StaticImageI> helpRight() {
    auto c = creamCanvas(234, 232);
    cairo_t* cr = c->cr();
    helpText(cr, "Eaten foods fill the bar under the board. A full bar completes the level!", 16);
    // Room at (107, 62) for the line of three the dialog animates.
    double y = helpText(cr, "Each new level brings new foods and more points.", 134) + 5;
    y = helpText(cr, "There is no clock. The game ends when no move is left.", y) + 5;
    helpText(cr, "Stuck? Hint shows a move for 100 points and a bit of the bar.", y);
    return c->opaqueImage();
}

// The hidden food's face beside what it means.
std::unique_ptr<QF_StaticImageI> helpHidden() {
    auto c = creamCanvas(432, 48);
    cairo_t* cr = c->cr();
    drawHiddenFace(cr, 0, 3, 42);
    style::paragraph(cr,
                     "A \"?\" is a hidden food. Point at it or select it to see what it is: it "
                     "still matches as that food.",
                     52, 20, 376, kHelpLine, body(kHelpSize));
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
    album[pic::kMusicCaption] = caption(80, 26, "Music", 16);
    album[pic::kSoundCaption] = caption(80, 26, "Sound", 16);
    album[pic::kFullScreenCaption] = caption(200, 22, "Full screen", 15);
    album[pic::kShowHelpCaption] = caption(240, 20, "Show help at start", 15);
    album[pic::kDoNotShowCaption] = caption(300, 22, "Do not show this again", 15);
    album[pic::kEnterNameCaption] = caption(200, 30, "Enter your name", 18, Align::Centre);
    album[pic::kExitQuestion] = message(300, 50, "Do you really want to quit?", 17);
    album[pic::kNoMovesMessage] = message(170, 44, "No more moves!", 18);
    album[pic::kTimeOverMessage] = message(170, 44, "Time is up!", 18);
    album[pic::kRestartQuestion] =
        message(300, 80, "Start a new game?\nThe game you are playing\nwill be lost.", 16);
    // Notices: the settings folder cannot be written; no web browser opened.
    album[pic::kSettingsNotSavedMessage] =
        message(340, 80,
                "Your settings could not be saved.\nYou can play on, but scores "
                "and\nchanges may be lost at the end.",
                15);
    album[pic::kNoBrowserMessage] =
        message(340, 50, "No web browser could be opened.\nThe page is at this address:", 15);
    album[pic::kCreditsText] = credits();
    album[pic::kHelpTextLeft] = helpLeft();
    album[pic::kHelpTextRight] = helpRight();
    album[pic::kHelpHiddenPiece] = helpHidden();
    for (auto& [number, image] : album)
        if (number >= 75 && number <= 110) image->setCodec(rle);
    album[pic::kLevelBeginBanner] = banner("Get Ready!", style::kMint);
    album[pic::kLevelCompleteBanner] = banner("Level Complete!", style::kTomato);
}

}  // namespace assetgen
