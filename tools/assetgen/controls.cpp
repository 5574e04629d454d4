// Buttons in their three looks, check boxes, the slider and the edit box
// frame.
#include <cmath>
#include <string>

#include "framework/images/compression.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/fit.h"
#include "tools/assetgen/style.h"
#include "tools/assetgen/translation.h"
#include "game/common/language_choices.h"
#include "game/common/picture_numbers.h"

namespace assetgen {

namespace pic = velmora::picture;

namespace {

// The look changes colours and the strength of the gloss; the shape and the label's layout stay
// the same, so the pictures of one button can be swapped in place.
enum class Look { Normal, Hover, Disabled };

// Paints body, rim, gloss and label in that order, each over the one before. The body is inset by
// 1 because half of the 2 pixel rim falls outside the path, which brings it exactly to the canvas
// edge.
std::unique_ptr<QF_StaticImageI> button(int w, int h, const std::string& label, Look look) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Rgb top = style::kCaramel, bottom = style::kToffee;
    // Hover moves one step up the colour ramp: its lower colour is the upper colour of the normal
    // look.
    if (look == Look::Hover) top = style::kHoney, bottom = style::kCaramel;
    if (look == Look::Disabled) top = lighter(style::kOat, 0.2), bottom = style::kOat;
    roundedRect(cr, 1, 1, w - 2, h - 2, 12);
    fillGradient(cr, 1, h - 1, top, bottom);
    // fillGradient leaves the path in place, so this stroke runs round the same rectangle.
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A gloss over the upper half.
    roundedRect(cr, 5, 3, w - 10, h * 0.42, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, look == Look::Disabled ? 0.15 : 0.28);
    cairo_fill(cr);
    style::TextStyle s;
    // Among the sizes used here only the hint button, 44 high, gets 18; those 36 high get 16.
    s.size = h >= 40 ? 18 : 16;
    s.align = style::Align::Centre;
    s.fill = look == Look::Disabled ? lighter(style::kOat, 0.45) : style::kCream;
    s.outline = 1.4;
    s.outlineColour = look == Look::Disabled ? darker(style::kOat, 0.3) : style::kCocoa;
    // A long label is set smaller, then on two lines, inside the rim.
    fit::Block block{w / 2.0, h / 2.0, 1.1};
    block.mayWrap = true;
    // For a 150 by 36 button the area runs from 6 to 144 and from 2 to 34, and the fit test keeps
    // one more pixel free on each side, leaving 136 by 30 for the ink. A label that fits at no
    // size is left off and noted among the misfits, while the button itself is still made.
    fit::drawBlock(cr, label, s, block, {6, 2, w - 6.0, h - 2.0});
    // The edge colour is that of the rim, so half-covered pixels on the outside blend into the
    // outline.
    return c.keyedImage(style::kCocoa);
}

std::unique_ptr<QF_StaticImageI> checkBox(bool ticked, bool hover) {
    Canvas c(28, 28);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, 24, 24, 6);
    fillGradient(cr, 2, 26, hover ? style::kHoney : style::kPaper,
                 hover ? style::kCaramel : style::kOat);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The tick is one path stroked twice: 6 wide in the dark colour, then 3 wide in mint, which
    // leaves a dark border of 1.5 on each side. The first stroke has to preserve the path for the
    // second.
    if (ticked) {
        cairo_move_to(cr, 7, 14);
        cairo_line_to(cr, 12, 20);
        cairo_line_to(cr, 22, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, style::kCocoa);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        setColour(cr, lighter(style::kMint, 0.2));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return c.keyedImage(style::kCocoa);
}

// The empty and the filled groove share one outline and canvas size and differ in gradient alone,
// so one covers the other exactly when both are drawn at the same place.
std::unique_ptr<QF_StaticImageI> groove(bool filled) {
    Canvas c(240, 24);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 6, 236, 12, 6);
    if (filled)
        fillGradient(cr, 6, 18, style::kHoney, style::kCaramel);
    else
        fillGradient(cr, 6, 18, style::kToffee, style::kPaper);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.keyedImage(style::kCocoa);
}

std::unique_ptr<QF_StaticImageI> thumb(bool hover) {
    Canvas c(24, 24);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 12, 12, 10.5, 0, 2 * M_PI);
    fillGradient(cr, 2, 22, hover ? style::kCream : style::kHoney,
                 hover ? style::kHoney : style::kCaramel);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The stroke above has cleared the path. Were it still there, cairo_arc would join this
    // highlight to it with a line.
    cairo_arc(cr, 9, 8, 3.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    return c.keyedImage(style::kCocoa);
}

// The gradient runs from a darker brown at the top to a lighter one below. The box spans 1 to 253
// across, so its 2 pixel rim ends at the canvas edges, 0 and 254.
std::unique_ptr<QF_StaticImageI> editFrame() {
    Canvas c(254, 36);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 252, 34, 10);
    fillGradient(cr, 1, 35, {0.42, 0.27, 0.17}, {0.55, 0.36, 0.22});
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.keyedImage(style::kCocoa);
}

// One button: the album numbers of its looks, its size, and its label as a message still to be
// translated. The label is looked up when the picture is drawn, so the same table serves whichever
// language is current.
struct ButtonPictures {
    int normal, hover, disabled;  // disabled -1: the button has no such look
    int width, height;
    const char* label;
};

// Sizes follow the places: 150 wide in the menus, 120 for the yes and no
// pair that stands 140 apart, 142 in the play screen's panel; the hint
// button is as wide as the level panel below it; 130 beside the records' OK,
// as wide as their Power tab on its other side.
constexpr ButtonPictures kButtons[] = {
    {pic::kResume, pic::kResumeHover, -1, 150, 36, N_("Resume")},
    {pic::kContinue, pic::kContinueHover, pic::kContinueDisabled, 150, 36, N_("Continue")},
    {pic::kNewGame, pic::kNewGameHover, -1, 150, 36, N_("New Game")},
    {pic::kOptions, pic::kOptionsHover, -1, 150, 36, N_("Options")},
    {pic::kRecords, pic::kRecordsHover, -1, 150, 36, N_("Records")},
    {pic::kExit, pic::kExitHover, -1, 150, 36, N_("Exit")},
    {pic::kOptionsOk, pic::kOptionsOkHover, -1, 150, 36, N_("OK")},
    {pic::kCancel, pic::kCancelHover, -1, 150, 36, N_("Cancel")},
    {pic::kWebSite, pic::kWebSiteHover, -1, 150, 36, N_("Web Site")},
    {pic::kPlayerName, pic::kPlayerNameHover, -1, 150, 36, N_("Player Name")},
    {pic::kCredits, pic::kCreditsHover, -1, 150, 36, N_("Credits")},
    {pic::kSupport, pic::kSupportHover, -1, 150, 36, N_("Support")},
    {pic::kOk, pic::kOkHover, pic::kOkDisabled, 150, 36, N_("OK")},
    {pic::kYes, pic::kYesHover, -1, 120, 36, N_("Yes")},
    {pic::kNo, pic::kNoHover, -1, 120, 36, N_("No")},
    {pic::kRestart, pic::kRestartHover, -1, 142, 36, N_("Restart")},
    {pic::kHelp, pic::kHelpHover, -1, 142, 36, N_("Help")},
    {pic::kMenu, pic::kMenuHover, -1, 142, 36, N_("Menu")},
    {pic::kHint, pic::kHintHover, pic::kHintDisabled, 112, 44, N_("Hint")},
    // The records' page switch, right of their OK: the word of the page it
    // shows next.
    {pic::kStatisticsButton, pic::kStatisticsButtonHover, pic::kStatisticsButtonDisabled, 130, 36,
     N_("Statistics")},
    {pic::kTableButton, pic::kTableButtonHover, pic::kTableButtonDisabled, 130, 36, N_("Records")},
};

// The options' language button of a choice: its name in its own language,
// after the word for language in the language being drawn.
std::string languageLabel(const velmora::LanguageChoice& choice) {
    // TRANSLATORS: %s is a language's own name, such as "Deutsch"; the
    // button that changes the game's language shows it.
    std::string label = tr("Language: %s");
    // The name is put in by search and replace rather than by a printf call, so a translation that
    // lost its %s is shown as it stands instead of reading a wrong argument.
    const std::size_t at = label.find("%s");
    // A choice with an empty code has no language of its own and is labelled with the translated
    // word for automatic.
    const std::string name = *choice.code ? choice.name : tr("Automatic");
    if (at != std::string::npos) label.replace(at, 2, name);
    return label;
}

}  // namespace

// Draws the controls in the current language and files them under their picture numbers, then
// picks a codec for the wide ones. Labels are baked into the pictures, so another language needs
// another run.
void addControls(Album& album) {
    QF_Compression* rle = QF_Compression::find(1);
    for (const ButtonPictures& b : kButtons) {
        const char* label = tr(b.label);
        album[b.normal] = button(b.width, b.height, label, Look::Normal);
        album[b.hover] = button(b.width, b.height, label, Look::Hover);
        // The -1 of a button without a disabled look must not reach the album as a number.
        if (b.disabled >= 0) album[b.disabled] = button(b.width, b.height, label, Look::Disabled);
    }
    for (std::size_t k = 0; k < velmora::kLanguageChoiceCount; ++k) {
        const std::string label = languageLabel(velmora::kLanguageChoices[k]);
        // Each choice takes two numbers, normal then hover: choice 3 has the first number plus 6
        // and plus 7. The order of kLanguageChoices therefore fixes the numbers, and inserting a
        // choice moves those after it.
        const int normal = pic::kFirstLanguageButton + 2 * static_cast<int>(k);
        album[normal] = button(150, 36, label, Look::Normal);
        album[normal + 1] = button(150, 36, label, Look::Hover);
    }
    album[pic::kCheckBox] = checkBox(false, false);
    album[pic::kCheckBoxHover] = checkBox(false, true);
    album[pic::kCheckBoxTickedHover] = checkBox(true, true);
    album[pic::kCheckBoxTicked] = checkBox(true, false);
    album[pic::kSliderThumb] = thumb(false);
    album[pic::kSliderThumbHover] = thumb(true);
    album[pic::kSliderTrack] = groove(false);
    album[pic::kSliderFill] = groove(true);
    album[pic::kEditFrame] = editFrame();
    // This goes over the whole album, so pictures that were in it before the call are affected too
    // if number and width match. Check boxes, 28 wide, and slider thumbs, 24 wide, are left out by
    // their width.
    for (auto& [number, image] : album)
        if ((number < pic::kBoardBackground || number >= pic::kFirstLanguageButton) &&
            image->width() > 100)
            image->setCodec(rle);
}

}  // namespace assetgen
