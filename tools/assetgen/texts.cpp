// Captions and messages of the dialogs, the help and credits pages and the
// level banners. Pictures on the dialog's filling are opaque on its cream,
// so their letters keep smooth edges; banners fly over the board, keyed.
#include <cmath>
#include <string>
#include <vector>

#include "framework/images/compression.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/fit.h"
#include "tools/assetgen/style.h"
#include "tools/assetgen/translation.h"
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
    fit::drawBlock(c->cr(), text, body(size, align), {x, h / 2.0}, {0, 0, double(w), double(h)});
    return c->opaqueImage();
}

// Lines as the text breaks them, each centred; a translation that is too
// wide is set smaller or broken anew.
std::unique_ptr<QF_StaticImageI> message(int w, int h, const char* text, double size) {
    auto c = creamCanvas(w, h);
    fit::Block block{w / 2.0, h / 2.0};
    block.mayWrap = true;
    fit::drawBlock(c->cr(), text, body(size, Align::Centre), block, {0, 0, double(w), double(h)});
    return c->opaqueImage();
}

// The help page's body text: 13 pixels on 16-pixel lines, broken to the
// width of its half.
constexpr double kHelpSize = 13;
constexpr double kHelpLine = 16;
constexpr double kHelpWidth = 228;

// Paragraphs from the baseline y, `kGap` apart, whose ink stays within
// `top` and `bottom`: the help's animations play between them.
constexpr double kGap = 5;

void helpText(cairo_t* cr, const std::vector<std::string>& paragraphs, double y, double top,
              double bottom) {
    fit::drawParagraphs(cr, paragraphs, 2, y, kHelpWidth, kHelpLine, kGap, body(kHelpSize),
                        {0, top, 234, bottom});
}

std::unique_ptr<QF_StaticImageI> helpLeft() {
    auto c = creamCanvas(234, 232);
    cairo_t* cr = c->cr();
    TextStyle title = body(18);
    title.fill = style::kToffee;
    fit::drawBlock(cr, tr("How to play"), title, {2, 20 - 18 * 0.36}, {0, 0, 234, 30});
    helpText(cr,
             {tr("Swap two neighbouring foods to make a line of three or more, across or down.")},
             46, 30, 105);
    // Room at (97, 107) for the swapping pair the dialog animates.
    helpText(cr,
             {tr("A swap that makes no line goes back. Lines are eaten, and new foods fall in "
                 "from above.")},
             182, 163, 232);
    return c->opaqueImage();
}

std::unique_ptr<QF_StaticImageI> helpRight() {
    auto c = creamCanvas(234, 232);
    cairo_t* cr = c->cr();
    helpText(cr, {tr("Eaten foods fill the bar under the board. A full bar completes the level!")},
             16, 0, 60);
    // Room at (107, 62) for the line of three the dialog animates.
    helpText(cr,
             {tr("Each new level brings new foods and more points."),
              tr("No move left ends the game; an empty bar ends a timed one."),
              tr("Stuck? Hint shows a move for 100 points and a bit of the bar.")},
             134, 118, 232);
    return c->opaqueImage();
}

// The hidden food's face beside what it means.
std::unique_ptr<QF_StaticImageI> helpHidden() {
    auto c = creamCanvas(432, 48);
    cairo_t* cr = c->cr();
    drawHiddenFace(cr, 0, 3, 42);
    fit::drawParagraphs(cr,
                        {tr("A \"?\" is a hidden food. Point at it or select it to see what it "
                            "is: it still matches as that food.")},
                        52, 20, 376, kHelpLine, 0, body(kHelpSize), {50, 0, 432, 48});
    return c->opaqueImage();
}

// The Power game's line, shown in the hidden food's place during a Power game.
std::unique_ptr<QF_StaticImageI> helpPower() {
    auto c = creamCanvas(432, 48);
    cairo_t* cr = c->cr();
    drawFood(cr, 3, 0, 3, 42);
    for (int k = -1; k <= 1; ++k) {
        roundedRect(cr, 7, 22 + k * 9 - 2, 28, 4, 2);
        setColour(cr, style::kCream, 0.85);
        cairo_fill(cr);
    }
    fit::drawParagraphs(cr,
                        {tr("Power game: four in a line make a striped food, five a rainbow, an "
                            "L or T a burst. A board without a move is shuffled.")},
                        52, 20, 376, kHelpLine, 0, body(kHelpSize), {50, 0, 432, 48});
    return c->opaqueImage();
}

// The records' statistics page: a caption in each of the first five rows'
// name cells, cream over either stripe.
std::unique_ptr<QF_StaticImageI> statisticsCaptions() {
    Canvas c(248, 130);
    const char* captions[] = {tr("Games played"), tr("Best score"), tr("Best level"),
                              tr("Best cascade"), tr("Foods eaten")};
    TextStyle s = body(15);
    s.fill = style::kCream;
    s.outline = 1.4;
    for (int i = 0; i < 5; ++i)
        fit::drawBlock(c.cr(), captions[i], s, {8, 26 * i + 13.0},
                       {4, 26.0 * i, 246, 26.0 * i + 26});
    return c.keyedImage(style::kCocoa);
}

// The keys and the pad's buttons, under the hidden food's line.
std::unique_ptr<QF_StaticImageI> helpControls() {
    auto c = creamCanvas(464, 50);
    TextStyle s = body(12);
    s.fill = style::kToffee;
    fit::drawParagraphs(c->cr(),
                        {tr("Keys: arrows move, Space or Enter picks and swaps, H hint, P pause, "
                            "Escape menu, F11 or Alt+Enter full screen."),
                         tr("Gamepad: d-pad moves, A picks, B drops, X hint, Start menu.")},
                        2, 13, 460, 15, 2, s, {0, 0, 464, 50});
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
    // Each line keeps its baseline; one too wide is set smaller.
    auto line = [cr](const char* text, double baseline, const TextStyle& style) {
        fit::drawBlock(cr, text, style, {150, baseline - style.size * 0.36}, {4, 0, 296, 270});
    };
    line(tr("version 1.03"), 62, small);
    line(tr("A game by Orvane Studios"), 100, s);
    line(tr("Pictures, sounds and music"), 134, s);
    line(tr("are made by the game's own tools."), 152, s);
    line(tr("Lettering: Comfortaa,"), 186, s);
    line(tr("under the SIL Open Font Licence."), 204, s);
    line(tr("Thank you for playing!"), 246, s);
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
    fit::drawBlock(cr, text, s, {190, 46 - 28 * 0.36}, {40, 10, 340, 64});
    auto image = c.keyedImage(style::kCocoa);
    image->setCodec(QF_Compression::find(1));
    return image;
}

}  // namespace

void addTexts(Album& album) {
    QF_Compression* rle = QF_Compression::find(1);
    album[pic::kMusicCaption] = caption(80, 26, tr("Music"), 16);
    album[pic::kSoundCaption] = caption(80, 26, tr("Sound"), 16);
    album[pic::kFullScreenCaption] = caption(200, 22, tr("Full screen"), 15);
    album[pic::kShowHelpCaption] = caption(240, 20, tr("Show help at start"), 15);
    // Beside OK on the help's bottom row: 270 wide leaves the button clear.
    album[pic::kDoNotShowCaption] = caption(270, 22, tr("Do not show this again"), 15);
    album[pic::kEnterNameCaption] = caption(200, 30, tr("Enter your name"), 18, Align::Centre);
    album[pic::kExitQuestion] = message(300, 50, tr("Do you really want to quit?"), 17);
    album[pic::kNoMovesMessage] = message(170, 44, tr("No more moves!"), 18);
    album[pic::kTimeOverMessage] = message(170, 44, tr("Time is up!"), 18);
    album[pic::kRestartQuestion] =
        message(300, 80, tr("Start a new game?\nThe game you are playing\nwill be lost."), 16);
    // Notices: the settings folder cannot be written; no web browser opened;
    // a new language comes with the next start.
    album[pic::kSettingsNotSavedMessage] =
        message(340, 80,
                tr("Your settings could not be saved.\nYou can play on, but scores "
                   "and\nchanges may be lost at the end."),
                15);
    album[pic::kNoBrowserMessage] =
        message(340, 50, tr("No web browser could be opened.\nThe page is at this address:"), 15);
    album[pic::kLanguageNotice] =
        message(340, 80, tr("The new language is used\nthe next time you start the game."), 15);
    album[pic::kCreditsText] = credits();
    album[pic::kHelpTextLeft] = helpLeft();
    album[pic::kHelpTextRight] = helpRight();
    album[pic::kHelpHiddenPiece] = helpHidden();
    album[pic::kHelpPower] = helpPower();
    album[pic::kStatisticsCaptions] = statisticsCaptions();
    album[pic::kHelpControls] = helpControls();
    for (auto& [number, image] : album)
        if ((number >= 75 && number <= 110) || number == pic::kLanguageNotice) image->setCodec(rle);
    album[pic::kLevelBeginBanner] = banner(tr("Get Ready!"), style::kMint);
    album[pic::kLevelCompleteBanner] = banner(tr("Level Complete!"), style::kTomato);
    album[pic::kNewRecordBanner] = banner(tr("New record!"), style::kHoney);
    // The Power game's board without a move is shuffled, not ended.
    album[pic::kShuffleBanner] = banner(tr("Shuffle!"), style::kPlum);
    // The paused game and the options' reduced motion.
    album[pic::kPausedTitle] = caption(240, 40, tr("Paused"), 28, Align::Centre);
    album[pic::kPausedLine] = message(240, 44, tr("Press P or Start\nto play on."), 15);
    album[pic::kReducedMotionCaption] = caption(240, 22, tr("Reduced motion"), 15);
}

}  // namespace assetgen
