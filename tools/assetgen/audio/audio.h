// The sound effects (16-bit PCM WAV) and the music (Ogg Vorbis), both
// stereo at 44100 Hz, synthesised by our own code.
#pragma once

#include <filesystem>

namespace assetgen {

inline constexpr int kRate = 44100;

bool writeEffects(const std::filesystem::path& folder);
bool writeMusic(const std::filesystem::path& folder);

}  // namespace assetgen
