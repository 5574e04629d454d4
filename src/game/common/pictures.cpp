/*
 * Looks up bitmaps by number and measures them, handling a null table and a missing bitmap in one
 * place. The size functions go through gamePicture, so both cases come out as 0, and the
 * GameContext methods pass their own bitmapTable to the free functions.
 */
#include "game/common/pictures.h"

#include "framework/images/bitmap_table.h"
#include "game/common/game_context.h"

namespace velmora {

QF_StaticBitmap* gamePicture(QF_BitmapTable* table, int number) {
    return table ? table->getBitmap(number) : nullptr;
}

int gamePictureWidth(QF_BitmapTable* table, int number) {
    QF_StaticBitmap* bitmap = gamePicture(table, number);
    return bitmap ? bitmap->width() : 0;
}

int gamePictureHeight(QF_BitmapTable* table, int number) {
    QF_StaticBitmap* bitmap = gamePicture(table, number);
    return bitmap ? bitmap->height() : 0;
}

QF_StaticBitmap* GameContext::picture(int number) const { return gamePicture(bitmapTable, number); }

int GameContext::pictureWidth(int number) const { return gamePictureWidth(bitmapTable, number); }

int GameContext::pictureHeight(int number) const { return gamePictureHeight(bitmapTable, number); }

}  // namespace velmora
