// One sound the software mixer plays: its samples (shared between a buffer
// and its duplicates), a play cursor, looping, a volume, and notifications
// at chosen positions that wake a waiting thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/sound/auto_event.h"
#include "framework/sound/wave_format.h"

class QF_dsMixer;

constexpr std::uint32_t QF_DSBSTATUS_PLAYING = 0x1;
constexpr std::uint32_t QF_DSBSTATUS_LOOPING = 0x4;

// A notification offset that fires when the buffer stops.
constexpr std::uint32_t QF_DSBPN_OFFSETSTOP = 0xFFFFFFFF;

struct QF_dsNotify {
    std::uint32_t offset = 0;  // bytes, or QF_DSBPN_OFFSETSTOP
    std::shared_ptr<QF_AutoEvent> event;
};

class QF_dsBuffer {
public:
    // `bytes` of silence in `format` (PCM, 8 or 16 bits, 1 or 2 channels).
    QF_dsBuffer(std::shared_ptr<QF_dsMixer> mixer, std::uint32_t bytes,
                const QF_WaveFormat& format);
    ~QF_dsBuffer();
    QF_dsBuffer(const QF_dsBuffer&) = delete;
    QF_dsBuffer& operator=(const QF_dsBuffer&) = delete;

    // A buffer over the same samples, stopped at 0, with this one's volume.
    std::unique_ptr<QF_dsBuffer> duplicate() const;

    std::uint32_t size() const { return size_; }
    const QF_WaveFormat& format() const { return format_; }

    std::uint32_t getStatus() const;
    void play(bool looping);
    // Fires the stop notifications, also when the buffer was not playing,
    // so a thread waiting on them never sleeps through a stop.
    void stop();
    void setCurrentPosition(std::uint32_t byteOffset);
    std::uint32_t currentPosition() const;
    // Hundredths of a decibel, clamped to -10000 (silent) .. 0 (full).
    void setVolume(std::int32_t volume);
    std::int32_t volume() const;
    // A held buffer keeps its place and its notifications until let go, as
    // if time stood still for it (the game's pause).
    void setHeld(bool held);
    // Replaces the notifications; false (and none kept) when an offset lies
    // outside the buffer.
    bool setNotificationPositions(std::vector<QF_dsNotify> positions);

    // Hands out a private copy of `bytes` from `offset` (0 bytes: the whole
    // buffer) to write into; unlock copies it back in one step, so the mix
    // never reads a half-written block. Null when the range is empty or a
    // lock is already out.
    std::uint8_t* lock(std::uint32_t offset, std::uint32_t bytes, std::uint32_t* lockedBytes);
    bool unlock();

    // Adds this buffer's next `frames` into `sum` (stereo pairs) and moves
    // the cursor; called by the mixer with its mutex held.
    void mixInto(std::int32_t* sum, int frames, int outputRate);
    // Playing and not held: the mix moves it on (mixer's mutex held).
    bool sounding() const { return playing_ && !held_ && frames_ != 0; }

private:
    using Samples = std::vector<std::uint8_t>;
    QF_dsBuffer(std::shared_ptr<QF_dsMixer> mixer, std::shared_ptr<Samples> samples,
                const QF_WaveFormat& format);

    void fire(std::uint32_t fromFrame, std::uint32_t toFrame);  // frames in (from, to]
    void fireWrap();
    void fireStop();
    void readFrame(std::uint32_t frame, std::int32_t* left, std::int32_t* right) const;

    std::shared_ptr<QF_dsMixer> mixer_;
    std::shared_ptr<Samples> samples_;
    QF_WaveFormat format_;
    std::uint32_t size_ = 0;
    std::uint32_t frames_ = 0;
    // Everything below is guarded by the mixer's mutex.
    std::uint64_t cursor_ = 0;  // frames, 16 fractional bits
    bool playing_ = false;
    bool looping_ = false;
    bool held_ = false;
    std::int32_t volume_ = 0;
    std::int32_t gain_ = 65536;  // 16 fractional bits
    std::vector<QF_dsNotify> notify_;
    // Owned by the one thread holding the lock.
    std::vector<std::uint8_t> staging_;
    std::uint32_t stagingOffset_ = 0;
    bool locked_ = false;
};
