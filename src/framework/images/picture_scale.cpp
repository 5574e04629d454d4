/*
 * Matches pictures to the window by pure calculation: one function picks the drawing scale, the
 * other turns a scale into its archive's file name, and neither keeps state.
 */
#include "framework/images/picture_scale.h"

#include <algorithm>

#include "framework/platform/letterbox.h"

namespace qf::images {

std::string scaledArchiveName(const std::string& stem, int scale) {
    if (scale == 1) return stem + ".dat";
    return stem + "@" + std::to_string(scale) + "x.dat";
}

int choosePictureScale(int drawableWidth, int drawableHeight, int pictureWidth, int pictureHeight,
                       const std::vector<int>& available) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return 1;
    const platform::Viewport shown =
        platform::pictureViewport(drawableWidth, drawableHeight, pictureWidth, pictureHeight);
    int largest = 1;
    int fits = 0;
    for (int scale : available) {
        if (scale < 1 || scale > kMaxPictureScale) continue;
        largest = std::max(largest, scale);
        // Both sides must cover the shown size. For a 640x480 picture shown at 1280x960 with 4, 1
        // and 2 on offer, 4 fits first and 2 then replaces it.
        if (pictureWidth * scale >= shown.width && pictureHeight * scale >= shown.height &&
            (fits == 0 || scale < fits))
            fits = scale;
    }
    return fits ? fits : largest;
}

}  // namespace qf::images
