// The game's pictures by their number in a bitmap table.
#pragma once

class QF_BitmapTable;
class QF_StaticBitmap;

namespace velmora {

// The bitmap of archive entry `number`; null without a bitmap table or for
// a number the table does not hold.
QF_StaticBitmap* gamePicture(QF_BitmapTable* table, int number);
// Its size, 0 for a missing picture.
int gamePictureWidth(QF_BitmapTable* table, int number);
int gamePictureHeight(QF_BitmapTable* table, int number);

}  // namespace velmora
