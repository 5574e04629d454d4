// The pictures of res/images.dat by entry number, and the painters that
// fill them in, one file per family of pictures.
#pragma once

#include <map>
#include <memory>

#include <cairo.h>

#include "framework/images/image.h"

namespace assetgen {

using Album = std::map<int, std::unique_ptr<QF_ImageI>>;

// Pieces 119 to 130, the hidden face 131, hover 132-134, selection 135 and
// sparkle 136-139.
void addPieces(Album& album);
// Dialog frame 0-8, board background 118, level panel 150, score panel 111,
// time bar 112.
void addFrames(Album& album);
// Buttons, check boxes, slider and the edit box frame.
void addControls(Album& album);
// Captions, messages, help and credits texts, banners 90 and 91.
void addTexts(Album& album);
// The mode buttons, the mode choice's captions and the panel's mode line
// (numbers in game/common/mode_pictures.h).
void addModePictures(Album& album);
// Play's moments over the board: the hint's arrows, the cascade's word and
// the summary card (the pause's texts, "New record!" and the reduced-motion
// caption are drawn with the other texts).
void addPlayPictures(Album& album);
// The eating animation sheet 151 and the help animations 140-147.
void addAnimations(Album& album);
// The Power game's special foods and what they show going off (300 to 340).
void addPowerPictures(Album& album);
// The glyph strips 113, 114 and 115.
void addFonts(Album& album);
// The game's name over the main menu.
void addTitle(Album& album);
// Where font 113 puts its baseline in a label `boxHeight` high that centres
// its text, for pictures whose words line up with the font's numbers.
double boardLetteringBaseline(int boxHeight);

// Draws one food (kind 0 to 11) into a cell of `size` pixels at (x, y);
// shared by the pieces, the help pictures and the icon.
void drawFood(cairo_t* cr, int kind, double x, double y, double size);
// The hidden piece's "?" face in a cell of `size` pixels at (x, y); the
// piece 131 and the help page's tip share it.
void drawHiddenFace(cairo_t* cr, double x, double y, double size);

}  // namespace assetgen
