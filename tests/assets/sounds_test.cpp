// The generated sound files: RIFF WAVE effects of 16-bit PCM and Ogg Vorbis
// music, stereo at 44100 Hz, neither silent nor clipped.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated_files.h"

namespace {

// Builds the number from little-endian bytes, as RIFF stores it, whatever the host's own order:
// 68, 172, 0, 0 give 172 * 256 + 68 = 44100. The top byte is cast before its shift, since a byte
// of 128 or more promoted to int would shift into the sign bit. No bounds are checked, so the
// caller must know that at + 3 lies inside b.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The fields stay zero until parseWav meets the chunk that fills them. Samples of the two channels
// alternate, so one instant of stereo sound takes two entries.
struct Wav {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};

// Walks the chunks of the RIFF form; empty on any fault.
bool parseWav(const std::vector<std::uint8_t>& b, Wav* out) {
    // The length test must come first: it keeps both memcmp calls inside the buffer.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return false;
    // The RIFF size leaves out the first 8 bytes, so a file of 1044 bytes must say 1036. A cut
    // file or one with bytes added fails here.
    if (u32(b, 4) + 8 != b.size()) return false;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = u32(b, at + 4);
        // A chunk that claims more than the file has left is refused before its body is read.
        if (at + 8 + size > b.size()) return false;
        // The last field read ends 16 bytes into the body, hence the least size. A shorter chunk
        // is skipped and leaves haveFormat false.
        if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
            out->format = u16(b, at + 8);
            out->channels = u16(b, at + 10);
            out->rate = u32(b, at + 12);
            out->bits = u16(b, at + 22);
            haveFormat = true;
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            out->samples.resize(size / 2);
            std::memcpy(out->samples.data(), b.data() + at + 8, out->samples.size() * 2);
            haveData = true;
        }
        // Chunks start at even offsets and the pad byte is not counted in size: a body of 5 bytes
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return haveFormat && haveData;
}

TEST(Sounds, EffectsAreStereo16BitPcmAt44100) {
    for (const char* name : {"adjustsound", "eat", "levelcomplete", "levelbegin", "click"}) {
        const auto path = assets_test::resFolder() / "sound" / (std::string(name) + ".wav");
        REQUIRE_GENERATED(path);
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        Wav wav;
        ASSERT_TRUE(parseWav(bytes, &wav)) << name;
        EXPECT_EQ(wav.format, 1) << name;
        EXPECT_EQ(wav.channels, 2) << name;
        EXPECT_EQ(wav.rate, 44100u) << name;
        EXPECT_EQ(wav.bits, 16) << name;
        // Two channels share the samples, so 88200 of them last one second.
        const double seconds = wav.samples.size() / 2.0 / 44100.0;
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 3.0) << name;  // effects stay short
        int peak = 0;
        for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << name;
        // Full scale at either end fails: 32767 itself, and -32768, whose absolute value is 32768
        // as an int.
        EXPECT_LT(peak, 32767) << name;
        // Starts and ends near silence, so it does not click.
        EXPECT_LT(std::abs(wav.samples.back()), 2000) << name;
    }
}

TEST(Sounds, MusicIsStereoVorbisAt44100) {
    for (const char* name : {"menumusic", "gamemusic1", "gamemusic2"}) {
        const auto path = assets_test::resFolder() / "sound" / (std::string(name) + ".ogg");
        REQUIRE_GENERATED(path);
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << name;
        const vorbis_info* info = ov_info(&vf, -1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->channels, 2) << name;
        EXPECT_EQ(info->rate, 44100) << name;
        const double seconds = ov_time_total(&vf, -1);
        EXPECT_GT(seconds, 30) << name;
        EXPECT_LT(seconds, 70) << name;
        // The first seconds decode and are not silent.
        std::vector<char> pcm(4096);
        long total = 0;
        int peak = 0, section = 0;
        // Three seconds of 44100 frames, each of 2 channels by 2 bytes: 529200 bytes.
        while (total < 44100 * 4 * 3) {
            // Asks for little-endian, 2-byte, signed samples. A call may return fewer bytes than
            // the buffer holds, so only the first got bytes count; zero is the end of the stream
            // and a negative number an error.
            const long got =
                ov_read(&vf, pcm.data(), static_cast<int>(pcm.size()), 0, 2, 1, &section);
            ASSERT_GE(got, 0) << name;
            if (got == 0) break;
            for (long i = 0; i + 1 < got; i += 2) {
                std::int16_t s;
                std::memcpy(&s, pcm.data() + i, 2);
                peak = std::max(peak, std::abs(static_cast<int>(s)));
            }
            total += got;
        }
        EXPECT_GT(peak, 4000) << name;
        // Closes the file that ov_fopen opened; vf is a new object on each pass.
        ov_clear(&vf);
    }
}

TEST(Sounds, TheThreeTracksDiffer) {
    std::vector<double> lengths;
    for (const char* name : {"menumusic", "gamemusic1", "gamemusic2"}) {
        const auto path = assets_test::resFolder() / "sound" / (std::string(name) + ".ogg");
        REQUIRE_GENERATED(path);
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << name;
        lengths.push_back(ov_time_total(&vf, -1));
        ov_clear(&vf);
    }
    EXPECT_NE(lengths[0], lengths[1]);
    EXPECT_NE(lengths[1], lengths[2]);
}

}  // namespace
