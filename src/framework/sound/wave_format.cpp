#include "framework/sound/wave_format.h"

#include <cstdint>

QF_WaveFormat QF_WaveFormat::pcm(int channels, int rate, int bits) {
    QF_WaveFormat f;
    f.formatTag = 1;
    f.channels = static_cast<std::uint16_t>(channels);
    f.samplesPerSec = static_cast<std::uint32_t>(rate);
    f.bitsPerSample = static_cast<std::uint16_t>(bits);
    // Shapes read from a file can be absurd; the products are taken wide
    // and cut to the fields as the fields' own types would.
    const std::int64_t align = std::int64_t{channels} * bits / 8;
    f.blockAlign = static_cast<std::uint16_t>(align);
    f.avgBytesPerSec = static_cast<std::uint32_t>(std::uint64_t{f.samplesPerSec} * f.blockAlign);
    return f;
}
