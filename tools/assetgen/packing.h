// The archives of the larger scales: names, and each picture stored as
// small as the archive format allows.
#pragma once

#include <string>

#include "framework/images/picture_scale.h"
#include "tools/assetgen/album.h"

namespace assetgen {

using qf::images::scaledArchiveName;

// The scales drawn besides 1x, the scale of res/images.dat.
inline constexpr int kLargerScales[] = {2, 3, 4};

// Gives every picture of `album` the codec (packed or raw) that stores it
// in the fewest bytes. Only for the larger scales: res/images.dat keeps the
// choices made picture by picture.
void packSmallest(Album& album);

}  // namespace assetgen
