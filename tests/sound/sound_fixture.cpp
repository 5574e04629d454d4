/*
 * Sets up an engine and a scratch folder for each test, and makes the sound files the tests play.
 * WAV files are put together byte by byte and Ogg files are encoded with libvorbis. oggBlocks
 * decodes such a file again with vorbisfile, without the player, so that a test has something to
 * hold the streamed sound against. pull asks the platform for mixed samples on the calling thread,
 * and waitUntil lets that thread wait for what a worker does in between.
 */
#include "sound_fixture.h"

#include <vorbis/vorbisenc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>
#include <unistd.h>

SoundTest::SoundTest() {
    engine = QF_dsEngine::create(0, 2, 44100, 16);
    engineImpl = implOf<QF_dsEngineI>(engine);
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("velmora_sound_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
}

// Members of derived fixtures, such as a player using the engine, are already destroyed when this
// runs. engineImpl is not deleted on its own.
SoundTest::~SoundTest() {
    delete engine;
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::vector<std::int16_t> SoundTest::pull(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    platform.pullAudio(out.data(), frames);
    return out;
}

std::string SoundTest::scratch(const std::string& name) const { return (dir / name).string(); }

namespace {

// Low byte first, as RIFF stores its numbers; the first cast drops the upper bits.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Byte by byte: gcc 12 misreads an insert into an empty vector as an overflow.
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> wavBytes(int channels, int rate, int bits,
                                   const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> b;
    putTag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header: "WAVE", the format chunk's header and 16
    // bytes, the data header and the samples. Four sample bytes give 40 in a file of 48.
    put32(b, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + samples.size()));
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, static_cast<unsigned>(channels));
    put32(b, static_cast<std::uint32_t>(rate));
    // Multiplying before dividing keeps sizes below a byte exact: 8000 Hz mono at 4 bits gives
    // 4000 bytes a second.
    put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(b, static_cast<unsigned>(channels * bits / 8));
    put16(b, static_cast<unsigned>(bits));
    putTag(b, "data");
    put32(b, static_cast<std::uint32_t>(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is closed on return, so the caller can open the file at once.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The ASSERT macros return from the function they stand in, which is why this returns nothing.
void writeOgg(const std::string& path, int frames) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    vorbis_info vi;
    vorbis_info_init(&vi);
    ASSERT_EQ(vorbis_encode_init_vbr(&vi, 2, 44100, 0.4f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    // Vorbis needs its three header packets first and in this order. Flushing writes them out now,
    // so that the audio begins on a new page.
    while (ogg_stream_flush(&os, &page)) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out);
    }
    int written = 0;
    bool eos = false;
    while (!eos) {
        // 4410 frames go in as four lots of 1024 and one of 314; the next round has n = 0.
        const int n = std::min(1024, frames - written);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i) {
                const double t = (written + i) / 44100.0;
                buffer[0][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 440 * t));
                buffer[1][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 660 * t));
            }
            written += n;
        }
        // Writing 0 frames tells the encoder that the input is over. Only then does it mark a last
        // packet, whose page sets eos and ends the outer loop.
        vorbis_analysis_wrote(&vd, n > 0 ? n : 0);
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // Pages come out only when enough packets have gathered or the stream ends, so
                // many rounds write nothing.
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out);
                    std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // The block goes before the encoder state it was made from, and vi goes last because that
    // state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(out);
}

std::vector<std::vector<std::uint8_t>> oggBlocks(const std::string& path) {
    std::vector<std::vector<std::uint8_t>> blocks;
    OggVorbis_File vf;
    // A file that does not open gives an empty list, not an error.
    if (ov_fopen(path.c_str(), &vf) != 0) return blocks;
    int section = 0;
    bool end = false;
    while (!end) {
        std::vector<std::uint8_t> block(65536);
        std::size_t fill = 0;
        // Another read starts only if 256 bytes still fit, so a full block ends somewhere from
        // 65281 to 65536 bytes, as ov_read may return less than asked.
        while (fill + 256 <= block.size() && !end) {
            const long got =
                ov_read(&vf, reinterpret_cast<char*>(block.data()) + fill, 256, 0, 2, 1, &section);
            // Zero is the end of the file and negative values are errors; both end the last block.
            if (got <= 0)
                end = true;
            else
                fill += static_cast<std::size_t>(got);
        }
        block.resize(fill);
        if (fill) blocks.push_back(std::move(block));
    }
    ov_clear(&vf);
    return blocks;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so even a limit of zero tests it once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
