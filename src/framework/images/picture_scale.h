// Which of the archives drawn at 1x to 4x a window needs, and their names.
#pragma once

#include <string>
#include <vector>

namespace qf::images {

// The largest scale the archives are drawn at.
inline constexpr int kMaxPictureScale = 4;

// "<stem>.dat" at 1x, "<stem>@2x.dat" at 2x, and so on.
std::string scaledArchiveName(const std::string& stem, int scale);

// The scale to draw a picture of `pictureWidth` by `pictureHeight` at for
// a window of `drawableWidth` by `drawableHeight` real pixels: the
// smallest of `available` (1 is always) whose picture is at least as large
// as the picture is shown, or the largest when none is.
int choosePictureScale(int drawableWidth, int drawableHeight, int pictureWidth, int pictureHeight,
                       const std::vector<int>& available);

}  // namespace qf::images
