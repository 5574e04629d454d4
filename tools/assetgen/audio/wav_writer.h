// RIFF WAVE files of 16-bit PCM.
#pragma once

#include <filesystem>

#include "tools/assetgen/audio/synth.h"

namespace assetgen {

bool writeWav(const std::filesystem::path& path, const synth::Stereo& sound, int rate);

}  // namespace assetgen
