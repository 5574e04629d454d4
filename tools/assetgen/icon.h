// The window icon, as a PNG for desktop files and a 32-bit BMP.
#pragma once

#include <string>

namespace assetgen {

bool writeIcon(const std::string& pngPath, const std::string& bmpPath);

}  // namespace assetgen
