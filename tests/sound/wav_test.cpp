// WAV files: the formats read, and files that must give silence.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "framework/sound/buffer_manager.h"
#include "framework/sound/sound_file.h"
#include "sound_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class WavTest : public SoundTest {
protected:
    // Each call writes the same scratch path, so the disk holds only the bytes of the latest call.
    // The caller owns the result; pointers taken from it with implOf are used only while it lives.
    std::unique_ptr<QF_SoundFile> open(const Bytes& bytes) {
        const std::string path = scratch("sound.wav");
        writeFile(path, bytes);
        return std::make_unique<QF_SoundFile>(path.c_str());
    }
};

// Eight-bit samples are unsigned around 0x80: 0x90 is 16 above it, and 16 * 256 = 4096, while 0x70
// gives -4096. Sixteen-bit samples are little-endian, so the bytes 0xCC 0xED are 0xEDCC, which is
// -0x1234. A mono sample is heard twice, once in each stereo channel.
TEST_F(WavTest, ReadsPcmFormatsAndPlaysThem) {
    struct Case {
        int channels, bits;
        Bytes samples;
        std::vector<std::int16_t> heard;
    };
    const std::vector<Case> cases = {
        {1, 8, {0x90, 0x70}, {4096, 4096, -4096, -4096}},
        {2, 8, {0x90, 0x70}, {4096, -4096}},
        {1, 16, {0x34, 0x12, 0xCC, 0xED}, {0x1234, 0x1234, -0x1234, -0x1234}},
        {2, 16, {0x34, 0x12, 0xCC, 0xED}, {0x1234, -0x1234}},
    };
    for (const Case& c : cases) {
        // Ten copies of the pattern, so the silenced last tenth misses it.
        Bytes samples;
        for (int i = 0; i < 10; ++i)
            samples.insert(samples.end(), c.samples.begin(), c.samples.end());
        auto file = open(wavBytes(c.channels, 44100, c.bits, samples));
        auto* impl = implOf<QF_SoundFileI>(file.get());
        ASSERT_NE(impl, nullptr) << c.channels << "ch " << c.bits << " bits";
        EXPECT_EQ(impl->channels(), c.channels);
        EXPECT_EQ(impl->bitsPerSample(), c.bits);
        EXPECT_EQ(impl->sampleRate(), 44100);
        EXPECT_EQ(impl->dataSize(), samples.size());

        QF_BufferManager manager;
        const std::int32_t id = manager.loadSound(file.get(), 0);
        QF_ChannelHandle channel;
        manager.acquire(id, &channel);
        // A refused channel has soundId 0, so this must hold before the play below can mean
        // anything.
        ASSERT_NE(channel.soundId, 0);
        manager.play(channel);
        // The handle is given back before anything is pulled: the sound has to play on without its
        // holder.
        manager.release(channel);
        // `heard` lists left and right values in turn, so half its size is the number of frames:
        // four values for a mono case are two frames.
        const auto out = pull(static_cast<int>(c.heard.size() / 2));
        EXPECT_EQ(out, c.heard) << c.channels << "ch " << c.bits << " bits";
        pull(100);  // to the end, before the next case
    }
}

TEST_F(WavTest, ChunksAreFoundInAnyOrderAndPadded) {
    // A LIST chunk of odd size before "fmt ", a padded "junk" chunk between.
    Bytes b = {'R', 'I', 'F', 'F', 0,   0,   0,   0,   'W',  'A',  'V', 'E', 'L',  'I',
               'S', 'T', 3,   0,   0,   0,   'a', 'b', 'c',  0,    'f', 'm', 't',  ' ',
               16,  0,   0,   0,   1,   0,   1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58,
               1,   0,   2,   0,   16,  0,   'j', 'u', 'n',  'k',  1,   0,   0,    0,
               'x', 0,   'd', 'a', 't', 'a', 4,   0,   0,    0,    1,   0,   2,    0};
    // The RIFF size leaves out the first 8 bytes: 70 bytes in all give 62. The odd LIST chunk has
    // 3 bytes and a pad, which puts "fmt " at offset 24; a walk that forgot the pad would look for
    // an id at 23 and miss it.
    b[4] = static_cast<std::uint8_t>(b.size() - 8);
    auto file = open(b);
    auto* impl = implOf<QF_SoundFileI>(file.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->dataSize(), 4u);
    std::uint8_t data[8] = {};
    // Eight bytes are asked for and four exist, so the read must stop at the end of the data
    // chunk. The byte checked next is the low half of the second sample, which shows that reading
    // began at the samples.
    EXPECT_EQ(impl->readData(data, sizeof data), 4u);
    EXPECT_EQ(data[2], 2);
}

TEST_F(WavTest, OtherFormatTagsKeepTheirExtraBytes) {
    Bytes b = wavBytes(1, 8000, 4, {1, 2, 3, 4});
    b[20] = 2;  // ADPCM: the count and its bytes follow the 16 bytes
    // The chunk now has 16 + 2 + 2 bytes: the fixed fields, the count and the two bytes it counts.
    // Only those last two are expected in `extra`, without the count.
    b[16] = 20;
    const Bytes extra = {2, 0, 0xAB, 0xCD};
    // Offset 36 is the end of the 16 fixed bytes, so the insertion moves the data chunk to 40,
    // where the larger chunk size leads.
    b.insert(b.begin() + 36, extra.begin(), extra.end());
    b[4] = static_cast<std::uint8_t>(b.size() - 8);
    auto file = open(b);
    auto* impl = implOf<QF_SoundFileI>(file.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->format().formatTag, 2);
    EXPECT_EQ(impl->format().extra, (Bytes{0xAB, 0xCD}));
    EXPECT_EQ(impl->dataSize(), 4u);
    // The temporary file lives to the end of the full expression, long enough for the pointer
    // taken from it.
    EXPECT_TRUE(
        implOf<QF_SoundFileI>(open(wavBytes(1, 8000, 8, {1})).get())->format().extra.empty());
}

TEST_F(WavTest, BrokenFilesHaveNoImplementation) {
    const Bytes good = wavBytes(1, 8000, 8, {1, 2, 3, 4});
    auto cut = [&](std::size_t n) {
        return Bytes(good.begin(), good.begin() + static_cast<long>(n));
    };
    // One changed byte breaks one thing: 0 is in the RIFF id, 8 in WAVE, 12 in the "fmt " id, 16
    // in that chunk's size and 36 in the "data" id.
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    // Cutting at 30 leaves 10 of the 16 format bytes, which start at 20. Cutting at 40 keeps the
    // "data" id but not the size after it.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"not RIFF", with(0, 'X')},
        {"not WAVE", with(8, 'X')},
        {"no fmt", with(12, 'X')},
        {"fmt shorter than 16 bytes", with(16, 14)},
        {"cut inside fmt", cut(30)},
        {"no data chunk", with(36, 'X')},
        {"cut before the data header", cut(40)},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_EQ(open(bytes)->getImplementation(), nullptr) << what;
    QF_SoundFile missing(scratch("none.wav").c_str());
    EXPECT_EQ(missing.getImplementation(), nullptr);
    // A sound file can also be made from a FILE pointer, so the cast says that this null is a
    // path.
    QF_SoundFile noName(static_cast<const char*>(nullptr));
    EXPECT_EQ(noName.getImplementation(), nullptr);
    QF_BufferManager manager;
    // Loading a file without an implementation is refused with id 0, the value that no loaded
    // sound has here.
    EXPECT_EQ(manager.loadSound(&missing, 0), 0);
}

TEST_F(WavTest, ShapesTheMixerCannotPlayStaySilent) {
    auto with = [](std::uint16_t channels, std::uint32_t rate, std::uint16_t align,
                   std::uint16_t bits) {
        Bytes b = wavBytes(1, 8000, 8, {1, 2, 3, 4});
        const std::uint8_t fields[] = {std::uint8_t(channels),   std::uint8_t(channels >> 8),
                                       std::uint8_t(rate),       std::uint8_t(rate >> 8),
                                       std::uint8_t(rate >> 16), std::uint8_t(rate >> 24)};
        // The six bytes cover the channels at 22 and the rate at 24. The byte rate at 28 keeps its
        // old value, so the header contradicts itself on purpose in these cases.
        std::copy(std::begin(fields), std::end(fields), b.begin() + 22);
        b[32] = std::uint8_t(align), b[33] = std::uint8_t(align >> 8);
        b[34] = std::uint8_t(bits), b[35] = std::uint8_t(bits >> 8);
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        // Their block size and byte rate overflow 32-bit arithmetic.
        {"widest channels and bits", with(0xFFFE, 44100, 0xFFFF, 0xFFFF)},
        {"largest rate", with(2, 0xFFFFFFFF, 4, 16)},
        {"three channels", with(3, 8000, 3, 8)},
        {"no channels", with(0, 8000, 0, 8)},
    };
    for (const Case& c : cases) {
        auto file = open(c.bytes);
        ASSERT_NE(file->getImplementation(), nullptr) << c.what;
        QF_BufferManager manager;
        const std::int32_t id = manager.loadSound(file.get(), 0);
        // Unlike the broken files, these parse and load with an id. The refusal comes one step
        // later, when acquire leaves the channel's soundId at 0.
        EXPECT_NE(id, 0) << c.what;
        QF_ChannelHandle channel;
        manager.acquire(id, &channel);
        EXPECT_EQ(channel.soundId, 0) << c.what;
    }
}

TEST_F(WavTest, OnlyRegularFilesAreRead) {
    // Opening a FIFO without a writer would wait for ever.
    const std::string fifo = scratch("fifo.wav");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(QF_SoundFile(fifo.c_str()).getImplementation(), nullptr);
    // Linux lets a folder be opened for reading, so a successful open alone does not show that
    // there is a file.
    std::filesystem::create_directory(scratch("folder.wav"));
    EXPECT_EQ(QF_SoundFile(scratch("folder.wav").c_str()).getImplementation(), nullptr);
}

TEST_F(WavTest, SizesBeyondTheFileAreCutToIt) {
    Bytes b = wavBytes(1, 8000, 8, {1, 2, 3, 4});
    b[4] = b[5] = b[6] = b[7] = 0xFF;      // RIFF size
    // The header now claims nearly 4 GiB for four samples. A size taken from it unchecked would
    // ask for a huge buffer, or be -1 in a signed 32-bit number.
    b[40] = b[41] = b[42] = b[43] = 0xFF;  // data size
    auto file = open(b);
    auto* impl = implOf<QF_SoundFileI>(file.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->dataSize(), 4u) << "a truncated data chunk keeps what is there";
    QF_BufferManager manager;
    EXPECT_NE(manager.loadSound(file.get(), 0), 0);
}

// A stream of `size` bytes, `head` and then zeros, that counts what is read.
struct ZeroStream {
    Bytes head;
    off64_t size = 0;
    off64_t at = 0;
    // Bytes handed to stdio, which fills its buffer ahead, so this can exceed what the parser
    // asked for.
    std::int64_t read = 0;

    // The stream keeps `this` as its cookie, so the struct must stay in place and outlive the
    // FILE. The callbacks capture nothing, as they have to convert to plain function pointers, and
    // reach the state through the cookie.
    std::FILE* open() {
        cookie_io_functions_t io{};
        io.read = [](void* c, char* out, std::size_t n) -> ssize_t {
            auto* z = static_cast<ZeroStream*>(c);
            // A position past the end gives a negative remainder, which the clamp turns into 0
            // bytes: end of file.
            const auto count = static_cast<std::size_t>(
                std::clamp<off64_t>(z->size - z->at, 0, static_cast<off64_t>(n)));
            for (std::size_t i = 0; i < count; ++i) {
                const auto p = static_cast<std::size_t>(z->at) + i;
                out[i] = p < z->head.size() ? static_cast<char>(z->head[p]) : 0;
            }
            z->at += static_cast<off64_t>(count);
            z->read += static_cast<std::int64_t>(count);
            return static_cast<ssize_t>(count);
        };
        io.seek = [](void* c, off64_t* offset, int whence) {
            auto* z = static_cast<ZeroStream*>(c);
            const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? z->at : z->size;
            // The callback must also report the new position through `offset`; stdio relies on it
            // to know where the stream stands.
            z->at = base + *offset;
            *offset = z->at;
            return 0;
        };
        return fopencookie(this, "rb", io);
    }
};

TEST_F(WavTest, AFileOfEmptyChunksIsGivenUpAfterAFewOfThem) {
    // Zeros are chunks of size 0, one every 8 bytes: walking them all took
    // minutes for a file of some GiB, reading 8 bytes and seeking each time.
    Bytes riffHead = {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0x7F, 'W', 'A', 'V', 'E'};
    const struct {
        const char* what;
        Bytes head;
    } cases[] = {{"zeros", {}}, {"a RIFF WAVE header and zeros", riffHead}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shift is done in 64 bits and gives 67108864 bytes, room for over eight million empty
        // chunks. `zeros` is declared before the sound file and so outlives it, as the cookie
        // requires.
        ZeroStream zeros{c.head, off64_t{64} << 20};
        std::FILE* f = zeros.open();
        ASSERT_NE(f, nullptr);
        QF_SoundFile file(f, 0, true);
        EXPECT_EQ(file.getImplementation(), nullptr);
        EXPECT_LE(zeros.read, 64 * 1024) << "bytes read of a 64 MiB stream";
    }
}

TEST_F(WavTest, SoundIdsCountEveryFileMade) {
    const std::string path = scratch("a.wav");
    writeFile(path, wavBytes(1, 8000, 8, {1}));
    QF_SoundFile a(path.c_str());
    writeFile(scratch("bad.wav"), {1, 2, 3});
    // The broken file has no implementation but still uses up an id, hence the step of two between
    // `a` and `b`.
    QF_SoundFile bad(scratch("bad.wav").c_str());
    QF_SoundFile b(path.c_str());
    const auto idA = implOf<QF_SoundFileI>(&a)->soundId();
    EXPECT_GT(idA, 0);
    EXPECT_EQ(implOf<QF_SoundFileI>(&b)->soundId(), idA + 2);
}

}  // namespace
