// Screenshot-like pictures of the play screen, alone, with the main menu
// and with the help open,
// put together from an archive's pictures by the game's layout rules, so
// that the pictures are judged side by side as the player sees them.
#pragma once

#include <string>

namespace assetgen {

bool writeMockup(const std::string& archivePath, const std::string& pngPath);

}  // namespace assetgen
