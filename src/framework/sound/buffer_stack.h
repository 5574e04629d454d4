// A pool of playing copies of one sound: copy 0 holds the samples, the
// others are duplicates sharing them, so one effect can overlap itself.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "framework/sound/ds_buffer.h"
#include "framework/sound/wave_format.h"

class QF_dsEngineI;
class QF_SoundFileI;

class QF_StaticBufferI {
public:
    QF_StaticBufferI(std::unique_ptr<QF_dsBuffer> buffer, bool is3D);

    bool inUse = false;
    bool is3D = false;
    std::uint32_t size = 0;
    int channels = 0;
    int samplesPerSec = 0;
    int bitsPerSample = 0;
    std::int32_t volume = 0;
    std::unique_ptr<QF_dsBuffer> buffer;
};

class QF_BufferStackI {
public:
    // `copies` buffers of `size` bytes; a size of 0 or less, or above
    // 9999999, becomes 1024, and a count outside 0..100 becomes 0.
    QF_BufferStackI(QF_dsEngineI& engine, long size, const QF_WaveFormat& format, bool is3D,
                    int serial, int copies);

    int serial() const { return serial_; }
    std::int32_t soundId() const { return soundId_; }
    void setSoundId(std::int32_t id) { soundId_ = id; }
    bool is3D() const { return is3D_; }
    // The size of copy 0; 0 when the pool has no copies.
    std::uint32_t size() const;
    std::size_t copyCount() const { return copies_.size(); }
    QF_StaticBufferI* copy(std::int32_t index) const;

    // Loads the file's samples into copy 0; false when they did not fit.
    bool fill(QF_SoundFileI& file);
    // Marks a free copy in use, making one when all are busy; -1 when none.
    int acquire();

private:
    QF_dsEngineI& engine_;
    int serial_ = 0;
    std::int32_t soundId_ = 0;
    std::deque<std::unique_ptr<QF_StaticBufferI>> copies_;
    bool is3D_ = false;
};
