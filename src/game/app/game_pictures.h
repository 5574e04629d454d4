// The pictures of the whole run: the archive, the bitmap table, the eating
// animation and the three bitmap fonts, made once at start-up.
#pragma once

namespace velmora {

struct Globals;

// Opens "res/images.dat" and fills the bitmap table, the animation and the
// fonts of `g`. False, with one line on standard error, when the archive
// cannot be opened, is cut short, lacks a picture the game draws in the
// size its place needs, or asks for more memory than there is.
bool loadGamePictures(Globals& g);
// Shutdown deletes these in two steps of its fixed order: the tables and
// fonts, and later the animation with what it is made from.
void releaseGamePictures(Globals& g);
// Lays the stored language (or the locale's) over the text pictures of the
// running game, in place: the pictures of the language shown before go back
// to English first. False, changing nothing, when the archives cannot be
// read.
bool showStoredLanguage();
// Draws the pictures at the scale the main window's size now needs: called
// whenever that size changes (going full screen or back too).
void followWindowScale();
void releaseGameAnimation(Globals& g);

}  // namespace velmora
