/*
 * Parses a WAV's chunks once, on construction, and keeps the stream for reading the samples later.
 * The RIFF form is found first, then the format chunk and the data chunk inside it. If one of
 * these steps fails the object is invalid and lets go of the stream at once, and the outer class
 * then discards it and stays without an implementation.
 */
#include "framework/sound/sound_file.h"

#include <algorithm>
#include <atomic>

#include "framework/platform/resources.h"
#include "framework/sound/riff_reader.h"

namespace {

// Ids start at 1, and the counter is atomic so that files opened on different threads get
// different ones. An unusable file uses up an id too.
std::atomic<std::int32_t> nextSoundId{1};

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

QF_SoundFileI::QF_SoundFileI(std::FILE* file, long startOffset, bool ownsHandle)
    : soundId_(nextSoundId++), file_(file), ownsHandle_(ownsHandle), startOffset_(startOffset) {
    valid_ = readChunks();
    if (!valid_) closeHandle();
}

QF_SoundFileI::~QF_SoundFileI() { closeHandle(); }

void QF_SoundFileI::closeHandle() {
    // A stream that is not owned is merely forgotten. Clearing the pointer lets the destructor
    // call this again after a failed parse.
    if (file_ && ownsHandle_) std::fclose(file_);
    file_ = nullptr;
}

bool QF_SoundFileI::readChunks() {
    if (!file_) return false;
    QF_RiffReader riff(file_);
    QF_RiffChunk wave, fmt, data;
    if (!riff.seek(startOffset_) || !riff.descendRiff(qfFourCC('W', 'A', 'V', 'E'), &wave))
        return false;
    if (!riff.descendChunk(qfFourCC('f', 'm', 't', ' '), wave, &fmt) || fmt.size < 16) return false;
    std::uint8_t b[16];
    if (!riff.read(b, sizeof b)) return false;
    format_.formatTag = le16(b);
    format_.channels = le16(b + 2);
    format_.samplesPerSec = le32(b + 4);
    format_.avgBytesPerSec = le32(b + 8);
    format_.blockAlign = le16(b + 12);
    format_.bitsPerSample = le16(b + 14);
    format_.extra.clear();
    // The extra bytes of other tags never reach past their chunk.
    if (format_.formatTag != 1 && fmt.size >= 18) {
        std::uint8_t c[2];
        if (!riff.read(c, sizeof c)) return false;
        // The 18 bytes already read are 16 of format and 2 of count; a chunk of 20 bytes claiming
        // 50 extra gives only 2.
        const long count = std::min<long>(le16(c), fmt.size - 18);
        format_.extra.resize(static_cast<std::size_t>(count));
        if (count > 0 && !riff.read(format_.extra.data(), format_.extra.size())) return false;
    }
    // The search goes back to the first chunk of the form, so a data chunk lying before the format
    // chunk is found as well.
    if (!riff.ascend(fmt) || !riff.seek(wave.dataOffset) ||
        !riff.descendChunk(qfFourCC('d', 'a', 't', 'a'), wave, &data))
        return false;
    dataOffset_ = data.dataOffset;
    // A data chunk cut short by the end of the file keeps what is there.
    dataSize_ = static_cast<std::uint32_t>(data.size);
    return true;
}

int QF_SoundFileI::sampleRate() const {
    return valid_ ? static_cast<int>(format_.samplesPerSec) : 0;
}
int QF_SoundFileI::channels() const { return valid_ ? format_.channels : 0; }
int QF_SoundFileI::bitsPerSample() const { return valid_ ? format_.bitsPerSample : 0; }

std::uint32_t QF_SoundFileI::readData(void* out, std::uint32_t capacity) {
    if (!valid_ || !file_ || !out) return 0;
    // Seeks each time, so every call starts at the first sample wherever the stream was left.
    if (std::fseek(file_, dataOffset_, SEEK_SET) != 0) return 0;
    return static_cast<std::uint32_t>(std::fread(out, 1, std::min(capacity, dataSize_), file_));
}

QF_SoundFile::QF_SoundFile(const char* fileName) {
    std::FILE* file = fileName ? qf::platform::openResourceFile(fileName) : nullptr;
    if (file) adopt(new QF_SoundFileI(file, 0, true));
}

QF_SoundFile::QF_SoundFile(std::FILE* file, long startOffset, bool ownsHandle) {
    if (file) adopt(new QF_SoundFileI(file, startOffset, ownsHandle));
}

// Takes ownership of `impl`: a valid one is attached and deleted by the destructor, an invalid one
// is deleted here.
void QF_SoundFile::adopt(QF_SoundFileI* impl) {
    if (impl->valid()) {
        attachImplementation(impl);
    } else {
        delete impl;
    }
}

QF_SoundFile::~QF_SoundFile() { delete getImplementation(); }
