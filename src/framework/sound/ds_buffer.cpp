/*
 * Plays PCM samples into a mixer's stereo sum by stepping a fixed-point cursor through them at the
 * ratio of the two sample rates. Control calls and the mix meet under the mixer's mutex, so a
 * change lands between two mixes and not inside one. As the cursor moves, it sets the events
 * placed at the offsets it passes, at the wrap and at the stop. Writers fill a staging copy
 * between lock and unlock, and duplicates read the same samples with a cursor and volume of their
 * own.
 */
#include "framework/sound/ds_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "framework/sound/ds_mixer.h"

namespace {

constexpr int kFraction = 16;

// Turns hundredths of a decibel into a factor with 16 fractional bits: 0 gives 65536, and -2000
// (-20 dB) gives a tenth of that, 6554. The lowest volume is made true silence.
std::int32_t gainOf(std::int32_t volume) {
    if (volume <= -10000) return 0;
    return static_cast<std::int32_t>(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
}

}  // namespace

// Unsigned 8-bit samples rest at 0x80, 16-bit ones at 0.
QF_dsBuffer::QF_dsBuffer(std::shared_ptr<QF_dsMixer> mixer, std::uint32_t bytes,
                         const QF_WaveFormat& format)
    : QF_dsBuffer(std::move(mixer),
                  std::make_shared<Samples>(bytes, format.bitsPerSample == 8 ? 0x80 : 0), format) {}

QF_dsBuffer::QF_dsBuffer(std::shared_ptr<QF_dsMixer> mixer, std::shared_ptr<Samples> samples,
                         const QF_WaveFormat& format)
    : mixer_(std::move(mixer)), samples_(std::move(samples)), format_(format) {
    size_ = static_cast<std::uint32_t>(samples_->size());
    // A partial frame at the end is not counted. A zero blockAlign leaves no frames, and play then
    // does nothing.
    frames_ = format_.blockAlign ? size_ / format_.blockAlign : 0;
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    // Attached last, since the mixer may reach the buffer as soon as the mutex is free.
    mixer_->attach(this);
}

QF_dsBuffer::~QF_dsBuffer() {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    mixer_->detach(this);
}

// The notifications are not carried over. volume() lets go of the mutex before setVolume takes it,
// as it cannot be taken twice by one thread.
std::unique_ptr<QF_dsBuffer> QF_dsBuffer::duplicate() const {
    std::unique_ptr<QF_dsBuffer> copy(new QF_dsBuffer(mixer_, samples_, format_));
    copy->setVolume(volume());
    return copy;
}

std::uint32_t QF_dsBuffer::getStatus() const {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    if (!playing_) return 0;
    return QF_DSBSTATUS_PLAYING | (looping_ ? QF_DSBSTATUS_LOOPING : 0);
}

// The cursor is left alone, so playing after a stop goes on from where it stood.
void QF_dsBuffer::play(bool looping) {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    if (frames_ == 0) return;
    playing_ = true;
    looping_ = looping;
    mixer_->buffersChanged();
}

void QF_dsBuffer::stop() {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    playing_ = false;
    fireStop();
    mixer_->buffersChanged();
}

void QF_dsBuffer::setCurrentPosition(std::uint32_t byteOffset) {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    const std::uint32_t frame = format_.blockAlign ? byteOffset / format_.blockAlign : 0;
    // A position past the last frame becomes the end itself, which the next mix treats as a wrap
    // or a stop.
    cursor_ = static_cast<std::uint64_t>(std::min(frame, frames_)) << kFraction;
}

std::uint32_t QF_dsBuffer::currentPosition() const {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    return static_cast<std::uint32_t>(cursor_ >> kFraction) * format_.blockAlign;
}

void QF_dsBuffer::setHeld(bool held) {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    held_ = held;
    mixer_->buffersChanged();
}

void QF_dsBuffer::setVolume(std::int32_t volume) {
    volume = std::clamp(volume, -10000, 0);
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    volume_ = volume;
    gain_ = gainOf(volume);
}

std::int32_t QF_dsBuffer::volume() const {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    return volume_;
}

bool QF_dsBuffer::setNotificationPositions(std::vector<QF_dsNotify> positions) {
    for (const QF_dsNotify& n : positions) {
        if (!n.event || (n.offset != QF_DSBPN_OFFSETSTOP && n.offset >= size_)) {
            positions.clear();
            std::lock_guard<std::mutex> lock(mixer_->mutex());
            notify_.clear();
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    notify_ = std::move(positions);
    return true;
}

std::uint8_t* QF_dsBuffer::lock(std::uint32_t offset, std::uint32_t bytes,
                                std::uint32_t* lockedBytes) {
    if (lockedBytes) *lockedBytes = 0;
    if (offset >= size_) return nullptr;
    // Compared with what is left rather than by adding to offset, which could overflow.
    if (bytes == 0 || bytes > size_ - offset) bytes = size_ - offset;
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    if (locked_) return nullptr;
    locked_ = true;
    staging_.assign(samples_->begin() + offset, samples_->begin() + offset + bytes);
    stagingOffset_ = offset;
    if (lockedBytes) *lockedBytes = bytes;
    return staging_.data();
}

bool QF_dsBuffer::unlock() {
    std::lock_guard<std::mutex> lock(mixer_->mutex());
    if (!locked_) return false;
    std::memcpy(samples_->data() + stagingOffset_, staging_.data(), staging_.size());
    locked_ = false;
    return true;
}

void QF_dsBuffer::readFrame(std::uint32_t frame, std::int32_t* left, std::int32_t* right) const {
    const std::uint8_t* p = samples_->data() + static_cast<std::size_t>(frame) * format_.blockAlign;
    if (format_.bitsPerSample == 8) {
        *left = (p[0] - 128) * 256;
        *right = format_.channels > 1 ? (p[1] - 128) * 256 : *left;
    } else {
        *left = static_cast<std::int16_t>(p[0] | (p[1] << 8));
        *right = format_.channels > 1 ? static_cast<std::int16_t>(p[2] | (p[3] << 8)) : *left;
    }
}

// Leaving out fromFrame keeps a notification from firing again while the cursor lingers in one
// frame. With 4-byte frames, offset 400 is frame 100 and fires on the step from 99 to 100. Offset
// 0 is left to fireWrap.
void QF_dsBuffer::fire(std::uint32_t fromFrame, std::uint32_t toFrame) {
    for (const QF_dsNotify& n : notify_) {
        if (n.offset == QF_DSBPN_OFFSETSTOP || n.offset == 0) continue;
        const std::uint32_t at = n.offset / format_.blockAlign;
        if (at > fromFrame && at <= toFrame) n.event->set();
    }
}

void QF_dsBuffer::fireWrap() {
    for (const QF_dsNotify& n : notify_)
        if (n.offset == 0) n.event->set();
}

void QF_dsBuffer::fireStop() {
    for (const QF_dsNotify& n : notify_)
        if (n.offset == QF_DSBPN_OFFSETSTOP) n.event->set();
}

void QF_dsBuffer::mixInto(std::int32_t* sum, int frames, int outputRate) {
    if (!playing_ || held_ || frames_ == 0 || outputRate <= 0) return;
    // Source frames per output frame: 22050 Hz into 44100 gives 32768, half a frame, so each
    // source frame is heard twice.
    const std::uint64_t step =
        (static_cast<std::uint64_t>(format_.samplesPerSec) << kFraction) / outputRate;
    const std::uint64_t end = static_cast<std::uint64_t>(frames_) << kFraction;
    // At the end a looping buffer wraps; any other stops. False when stopped.
    auto passEnd = [&] {
        if (cursor_ < end) return true;
        if (!looping_) {
            playing_ = false;
            cursor_ = 0;
            fireStop();
            return false;
        }
        // The remainder keeps the overshoot, so a loop does not drift in time.
        cursor_ %= end;
        fireWrap();
        return true;
    };
    for (int i = 0; i < frames; ++i) {
        if (!passEnd()) return;
        const std::uint32_t frame = static_cast<std::uint32_t>(cursor_ >> kFraction);
        std::int32_t left = 0, right = 0;
        readFrame(frame, &left, &right);
        // A full-scale sample times full gain reaches 2^31, so the product needs 64 bits.
        sum[2 * i] += static_cast<std::int32_t>((static_cast<std::int64_t>(left) * gain_) >> 16);
        sum[2 * i + 1] +=
            static_cast<std::int32_t>((static_cast<std::int64_t>(right) * gain_) >> 16);
        cursor_ += step;
        // Capped at the end, and done before passEnd so that offsets near the end fire ahead of
        // the wrap or stop.
        fire(frame, static_cast<std::uint32_t>(std::min(cursor_, end) >> kFraction));
        // The end is met as the last frame is played, not at the next one.
        if (!passEnd()) return;
    }
}
