// The layout of PCM samples, as a WAV file's "fmt " chunk describes it.
#pragma once

#include <cstdint>
#include <vector>

struct QF_WaveFormat {
    std::uint16_t formatTag = 1;  // 1: PCM
    std::uint16_t channels = 2;
    std::uint32_t samplesPerSec = 44100;
    std::uint32_t avgBytesPerSec = 44100 * 4;
    std::uint16_t blockAlign = 4;
    std::uint16_t bitsPerSample = 16;
    std::vector<std::uint8_t> extra;  // bytes after the count, non-PCM tags only

    // PCM of the given shape, with block alignment and byte rate derived.
    static QF_WaveFormat pcm(int channels, int rate, int bits);
};
