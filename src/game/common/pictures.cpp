#include "game/common/pictures.h"

#include "framework/images/bitmap_table.h"
#include "game/common/globals.h"

namespace velmora {

QF_StaticBitmap* gamePicture(int number) {
    QF_BitmapTable* table = globals().bitmapTable;
    return table ? table->getBitmap(number) : nullptr;
}

int gamePictureWidth(int number) {
    QF_StaticBitmap* bitmap = gamePicture(number);
    return bitmap ? bitmap->width() : 0;
}

int gamePictureHeight(int number) {
    QF_StaticBitmap* bitmap = gamePicture(number);
    return bitmap ? bitmap->height() : 0;
}

namespace {
LanguageRelay languageRelay = nullptr;
}  // namespace

void setLanguageRelay(LanguageRelay relay) { languageRelay = relay; }

bool relayLanguage() { return languageRelay && languageRelay(); }

}  // namespace velmora
