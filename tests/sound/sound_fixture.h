// Test helpers of the sound engine: a headless engine, WAV and Ogg files
// made on the spot, and waiting with a deadline.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/sound/ds_engine.h"
#include "support/headless_fixture.h"

// A headless platform with a sound engine at 44100 Hz, and a scratch folder.
class SoundTest : public HeadlessTest {
protected:
    SoundTest();
    ~SoundTest() override;

    // Pulls `frames` stereo frames, as the sound card would.
    std::vector<std::int16_t> pull(int frames);
    std::string scratch(const std::string& name) const;

    QF_dsEngine* engine = nullptr;
    QF_dsEngineI* engineImpl = nullptr;
    std::filesystem::path dir;
};

// The bytes of a PCM WAV file.
std::vector<std::uint8_t> wavBytes(int channels, int rate, int bits,
                                   const std::vector<std::uint8_t>& samples);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Encodes `frames` of a stereo tone at 44100 Hz as Ogg Vorbis.
void writeOgg(const std::string& path, int frames);
// The blocks a streaming player makes of the file: 256-byte reads into
// blocks of at most 65536 bytes, each ending within 256 bytes of full.
std::vector<std::vector<std::uint8_t>> oggBlocks(const std::string& path);

bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));
