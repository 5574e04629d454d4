// The game's icon for desktops: the hicolor theme's sizes as PNG files and
// a scalable SVG, laid out as they are installed under share/icons/.
#pragma once

#include <filesystem>

namespace assetgen {

// The sizes a desktop looks for, in pixels.
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Writes <dir>/hicolor/<n>x<n>/apps/velmora.png for every size and
// <dir>/hicolor/scalable/apps/velmora.svg.
bool writeDesktopIcons(const std::filesystem::path& dir);

}  // namespace assetgen
