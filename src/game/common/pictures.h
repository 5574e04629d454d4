// The game's pictures by number, from the global bitmap table.
#pragma once

#include <functional>

class QF_StaticBitmap;

namespace velmora {

// The bitmap of archive entry `number`; null without a bitmap table or for
// a number the table does not hold.
QF_StaticBitmap* gamePicture(int number);
// Its size, 0 for a missing picture.
int gamePictureWidth(int number);
int gamePictureHeight(int number);

// Shows the stored language's text pictures now, in place (the app sets
// how); false when that could not be done and the next start shows it.
using LanguageRelay = std::function<bool()>;
void setLanguageRelay(LanguageRelay relay);
bool relayLanguage();

}  // namespace velmora
