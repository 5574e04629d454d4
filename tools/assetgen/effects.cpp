/*
 * Reports success without using its path or writing any file.
 */
#include "tools/assetgen/audio.h"
namespace assetgen {
bool writeEffects(const std::filesystem::path&) { return true; }
}  // namespace assetgen
