// The pictures of the whole run: the archive, the bitmap table, the eating
// animation and the three bitmap fonts, made once at start-up.
#pragma once

namespace velmora {

struct Globals;

// Opens "res/images.dat" and fills the bitmap table, the animation and the
// fonts of `g`. False when the archive cannot be opened or read.
bool loadGamePictures(Globals& g);
// Shutdown deletes these in two steps of its fixed order: the tables and
// fonts, and later the animation with what it is made from.
void releaseGamePictures(Globals& g);
void releaseGameAnimation(Globals& g);

}  // namespace velmora
