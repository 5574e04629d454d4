// The pictures drawn at 2x to 4x: which scale the main window needs, and
// the bitmaps given their pictures of that scale.
#pragma once

#include <string>
#include <utility>
#include <vector>

class QF_BitmapTable;
class QF_DisplayDevice;
class QF_StaticBitmapI;

namespace velmora {

// The scale the game's pictures are drawn at: from the real pixels the
// main window shows them on and the archives there are; 1 when either is
// unknown, as on the headless platform.
int chooseGameScale(QF_DisplayDevice* device);

// Gives the bitmaps of `bitmaps` their pictures from res/images@<scale>x.dat
// with the language `code`'s laid over them where it lays its own at 1x,
// `languagePictures` (only the pictures numbered in `only` when it is
// given). `outside` are bitmaps of the table's pictures
// made apart from it (the eating animation's sheet), by picture number:
// they take that picture instead. False, with the reason on standard
// error, when that archive cannot be read whole: the bitmaps then stay as
// they were.
using OutsideBitmaps = std::vector<std::pair<int, QF_StaticBitmapI*>>;
bool useScaledPictures(QF_BitmapTable* bitmaps, int scale, const std::string& code,
                       const std::vector<int>& languagePictures,
                       const std::vector<int>* only = nullptr, const OutsideBitmaps& outside = {});

}  // namespace velmora
