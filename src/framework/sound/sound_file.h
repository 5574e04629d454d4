// A WAV sound on disk: its format and where its samples lie. The samples
// are read once, into a buffer of the buffer manager.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/core/object.h"
#include "framework/sound/wave_format.h"

class QF_SoundFileI : public QF_Implementation {
public:
    // Reads the chunks of the RIFF data at `startOffset` of `file`; closes
    // the stream on destruction (or at once, when it is not a usable WAV)
    // when `ownsHandle`.
    QF_SoundFileI(std::FILE* file, long startOffset, bool ownsHandle);
    ~QF_SoundFileI() override;

    std::int32_t soundId() const { return soundId_; }
    bool valid() const { return valid_; }
    std::uint32_t dataSize() const { return dataSize_; }
    const QF_WaveFormat& format() const { return format_; }

    virtual int sampleRate() const;
    virtual int channels() const;
    virtual int bitsPerSample() const;
    // Reads up to `capacity` sample bytes into `out`; the bytes read.
    virtual std::uint32_t readData(void* out, std::uint32_t capacity);

private:
    bool readChunks();
    void closeHandle();

    std::int32_t soundId_ = 0;
    bool valid_ = false;
    std::FILE* file_ = nullptr;
    bool ownsHandle_ = false;
    long startOffset_ = 0;
    long dataOffset_ = 0;
    std::uint32_t dataSize_ = 0;
    QF_WaveFormat format_;
};

class QF_SoundFile : public QF_Object {
public:
    // No implementation when the file cannot be opened, is not a regular
    // file or is no usable WAV.
    explicit QF_SoundFile(const char* fileName);
    // Over a stream the caller opened, e.g. a WAV inside a larger file.
    QF_SoundFile(std::FILE* file, long startOffset, bool ownsHandle);
    ~QF_SoundFile() override;

private:
    void adopt(QF_SoundFileI* impl);
};
