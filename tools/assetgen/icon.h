// The window icon, as a PNG for desktop files and a 32-bit BMP.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// The icon's artwork on a square of `size` at the origin: the window icon,
// the desktop icons at every size and the scalable one are all this.
void drawIconArt(cairo_t* cr, double size);

bool writeIcon(const std::string& pngPath, const std::string& bmpPath);

}  // namespace assetgen
