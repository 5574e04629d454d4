// Ogg Vorbis files through libvorbisenc.
#pragma once

#include <filesystem>

#include "tools/assetgen/audio/synth.h"

namespace assetgen {

bool writeOgg(const std::filesystem::path& path, const synth::Stereo& sound, int rate);

}  // namespace assetgen
