// velmora_audiogen: makes the sounds under res/sound/. A program apart from
// velmora_assetgen, linking no framework code, so that a change to the
// framework does not compose and encode the music again.
//   velmora_audiogen sounds <res>     the sound effects
//   velmora_audiogen music <res>      the three music tracks
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/assetgen/audio/audio.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (mode != "sounds" && mode != "music") {
        std::fprintf(stderr, "usage: velmora_audiogen sounds|music <res folder>\n");
        return 2;
    }
    const fs::path sound = fs::path(argv[2]) / "sound";
    std::error_code ec;
    fs::create_directories(sound, ec);
    const bool ok = mode == "sounds" ? assetgen::writeEffects(sound) : assetgen::writeMusic(sound);
    if (!ok) std::fprintf(stderr, "velmora_audiogen %s: failed\n", mode.c_str());
    return ok ? 0 : 1;
}
