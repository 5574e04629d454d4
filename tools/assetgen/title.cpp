// The game's name over the main menu (picture 206): big rounded letters in
// honey with a cocoa rim on a ribbon of the dialogs' colours, a food at
// each end. A name, so the same in every language.
#include "framework/images/compression.h"
#include "game/common/picture_numbers.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace pic = velmora::picture;

void addTitle(Album& album) {
    Canvas c(360, 96);
    cairo_t* cr = c.cr();
    roundedRect(cr, 38, 14, 284, 70, 30);
    fillGradient(cr, 14, 84, lighter(style::kCaramel, 0.25), style::kToffee);
    setColour(cr, style::kCocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    style::TextStyle s;
    s.size = 50;
    s.fill = style::kHoney;
    s.align = style::Align::Centre;
    s.outline = 3;
    s.outlineColour = style::kCocoa;
    style::text(cr, "Velmora", 180, 66, s);
    drawFood(cr, 0, 0, 22, 52);
    drawFood(cr, 5, 308, 22, 52);
    auto image = c.keyedImage(style::kCocoa);
    image->setCodec(QF_Compression::find(1));
    album[pic::kTitle] = std::move(image);
}

}  // namespace assetgen
