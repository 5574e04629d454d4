/*
 * Fits a picture of fixed shape into a window and maps window positions back into it. letterbox
 * gives the largest centred fit; pictureViewport starts from that and swaps in a whole multiple
 * when little size is lost. The resulting Viewport is what windowToPicture needs to undo the
 * scaling, so both must use the same picture size.
 */
#include "framework/platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace qf::platform {

Viewport letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    Viewport v;
    // A size of zero or less yields the empty Viewport, which callers recognise by its zero width.
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        return v;
    }
    // Compare the shapes in integers: w / h against pw / ph.
    const long long lhs = static_cast<long long>(windowWidth) * pictureHeight;
    const long long rhs = static_cast<long long>(windowHeight) * pictureWidth;
    // A 1000 by 600 window and a 640 by 480 picture give 480000 > 384000, so the view is 800 by
    // 600 at x = 100.
    if (lhs > rhs) {  // wider than the picture: bars left and right
        v.height = windowHeight;
        v.width = static_cast<int>(rhs / pictureHeight);
    } else {  // taller: bars above and below
        v.width = windowWidth;
        v.height = static_cast<int>(lhs / pictureWidth);
    }
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

Viewport pictureViewport(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    const Viewport fit = letterbox(windowWidth, windowHeight, pictureWidth, pictureHeight);
    if (fit.width <= 0) return fit;
    const int k = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    // A sharp picture is worth a tenth of the size, not more.
    if (k < 1 || static_cast<long long>(k) * pictureWidth * 10 < 9LL * fit.width) return fit;
    Viewport v;
    v.width = k * pictureWidth;
    v.height = k * pictureHeight;
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

bool wholeMultiple(const Viewport& view, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || view.width <= 0) return false;
    const int k = view.width / pictureWidth;
    return k >= 1 && view.width == k * pictureWidth && view.height == k * pictureHeight;
}

void windowToPicture(const Viewport& view, int pictureWidth, int pictureHeight, int wx, int wy,
                     int* px, int* py) {
    if (view.width <= 0 || view.height <= 0) {
        *px = wx;
        *py = wy;
        return;
    }
    const double sx = static_cast<double>(wx - view.x) * pictureWidth / view.width;
    const double sy = static_cast<double>(wy - view.y) * pictureHeight / view.height;
    *px = static_cast<int>(std::floor(sx));
    *py = static_cast<int>(std::floor(sy));
}

}  // namespace qf::platform
