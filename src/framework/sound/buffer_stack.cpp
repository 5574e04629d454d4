/*
 * Holds one sound in several buffers that can play at once. The constructor asks the engine for
 * copy 0, fill writes the file's samples into it, and duplicates share that memory, so one fill
 * serves them all. acquire hands out a free copy by index or appends a new one. Copies are not
 * removed while the pool lives, which keeps the indexes in channel handles valid.
 */
#include "framework/sound/buffer_stack.h"

#include <cstring>

#include "framework/sound/ds_engine.h"
#include "framework/sound/sound_file.h"

QF_StaticBufferI::QF_StaticBufferI(std::unique_ptr<QF_dsBuffer> made, bool threeD)
    : is3D(threeD), buffer(std::move(made)) {
    // Read through `buffer`, since `made` is empty after the move.
    size = buffer->size();
    channels = buffer->format().channels;
    samplesPerSec = static_cast<int>(buffer->format().samplesPerSec);
    bitsPerSample = buffer->format().bitsPerSample;
    volume = buffer->volume();
}

QF_BufferStackI::QF_BufferStackI(QF_dsEngineI& engine, long size, const QF_WaveFormat& format,
                                 bool is3D, int serial, int copies)
    : engine_(engine), serial_(serial), is3D_(is3D) {
    if (size <= 0 || size > 9999999) size = 1024;
    if (copies < 0 || copies > 100) copies = 0;
    if (copies == 0) return;
    auto first = engine_.createBuffer(static_cast<std::uint32_t>(size), format, is3D, false);
    // A second try with the last argument changed. If that fails too, the pool stays empty: its
    // size is 0, and fill and acquire report failure.
    if (!first) first = engine_.createBuffer(static_cast<std::uint32_t>(size), format, is3D, true);
    if (!first) return;
    copies_.push_back(std::make_unique<QF_StaticBufferI>(std::move(first), is3D));
    // Duplicates of the mixer's buffers cannot fail, so the pool needs no
    // rebuilding on the software path.
    while (static_cast<int>(copies_.size()) < copies)
        copies_.push_back(std::make_unique<QF_StaticBufferI>(
            engine_.duplicateBuffer(*copies_.front()->buffer), is3D));
}

std::uint32_t QF_BufferStackI::size() const { return copies_.empty() ? 0 : copies_.front()->size; }

QF_StaticBufferI* QF_BufferStackI::copy(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= copies_.size()) return nullptr;
    return copies_[static_cast<std::size_t>(index)].get();
}

bool QF_BufferStackI::fill(QF_SoundFileI& file) {
    if (copies_.empty()) return false;
    QF_StaticBufferI& target = *copies_.front();
    QF_dsBuffer& buffer = *target.buffer;
    // Muted while it is stopped and rewound, then set back to the volume recorded for the copy.
    buffer.setVolume(-10000);
    buffer.stop();
    buffer.setCurrentPosition(0);
    buffer.setVolume(target.volume);

    std::uint32_t locked = 0;
    std::uint8_t* memory = buffer.lock(0, 0, &locked);
    if (!memory) return false;
    // The last tenth of the sound is silenced, as the effects were made for.
    // The product is taken in double: 1000 bytes keep 899, not 900.
    const auto start = static_cast<std::uint32_t>(static_cast<double>(file.dataSize()) * 0.9f);
    // Only the part before the silence has to fit: a sound of 1000 bytes is accepted by a buffer
    // of 950 and refused by one of 800. The unlock is needed here as well, or later locks would
    // fail.
    if (locked < start) {
        buffer.unlock();
        return false;
    }
    file.readData(memory, locked);
    // Silence runs to the end of the buffer, so it also covers the space behind a shorter sound.
    // For 8-bit samples the middle value 0x80 is silent, not 0.
    if (locked > start)
        std::memset(memory + start, target.bitsPerSample == 8 ? 0x80 : 0, locked - start);
    return buffer.unlock();
}

int QF_BufferStackI::acquire() {
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        QF_StaticBufferI& c = *copies_[i];
        // Both tests are needed: a copy may be reserved but not yet started, or released but still
        // sounding.
        if (!c.inUse && !(c.buffer->getStatus() & QF_DSBSTATUS_PLAYING)) {
            c.inUse = true;
            return static_cast<int>(i);
        }
    }
    if (copies_.empty()) return -1;
    auto made = engine_.duplicateBuffer(*copies_.front()->buffer);
    if (!made) return -1;
    copies_.push_back(std::make_unique<QF_StaticBufferI>(std::move(made), is3D_));
    copies_.back()->inUse = true;
    return static_cast<int>(copies_.size() - 1);
}
