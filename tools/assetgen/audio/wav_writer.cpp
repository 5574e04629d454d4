/*
 * Builds a whole WAVE file in memory, a 44-byte header and then interleaved left and right
 * samples, and writes it in one go. The file is opened only after the bytes are ready.
 */
#include "tools/assetgen/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/assetgen/le_bytes.h"

namespace assetgen {

namespace {

// Takes exactly four characters and leaves out the terminating zero.
void tag(std::vector<std::uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// Clamping comes before the cast, which could not hold louder values. 1 gives 32767, -1 gives
// -32767 and 0.5 gives 16384.
std::int16_t sample(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const synth::Stereo& sound, int rate) {
    const std::uint32_t channels = 2, bits = 16;
    const std::uint32_t block = channels * bits / 8;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.frames()) * block;
    std::vector<std::uint8_t> b;
    tag(b, "RIFF");
    // The RIFF size counts what follows this field: WAVE, the fmt chunk's head and body, the data
    // chunk's head, and the samples.
    put32(b, 4 + 8 + 16 + 8 + dataBytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, channels);
    put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second: at a rate of 44100 and 4 bytes a frame, 176400.
    put32(b, static_cast<std::uint32_t>(rate) * block);
    put16(b, block);
    put16(b, bits);
    tag(b, "data");
    put32(b, dataBytes);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        put16(b, static_cast<std::uint16_t>(sample(sound.left[i])));
        put16(b, static_cast<std::uint16_t>(sample(sound.right[i])));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
