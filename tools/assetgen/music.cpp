/*
 * Writes no music: writeMusic ignores its path and reports success.
 */
#include "tools/assetgen/audio.h"
namespace assetgen {
bool writeMusic(const std::filesystem::path&) { return true; }
}  // namespace assetgen
