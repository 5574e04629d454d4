/*
 * Sums the attached buffers into clipped 16-bit stereo and tells the listener when sound starts or
 * ends. mix and setSoundingListener lock the mutex themselves, so they must not be called with it
 * held; the other methods rely on the caller's lock.
 */
#include "framework/sound/ds_mixer.h"

#include <algorithm>

#include "framework/sound/ds_buffer.h"

void QF_dsMixer::mix(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    sum_.assign(static_cast<std::size_t>(frames) * 2, 0);
    for (QF_dsBuffer* buffer : buffers_) buffer->mixInto(sum_.data(), frames, outputRate_);
    // The sums are 32-bit so that loud buffers can add up: 30000 + 10000 gives 40000, written as
    // 32767.
    for (std::size_t i = 0; i < sum_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
    // A sound may have ended in this mix.
    buffersChanged();
}

void QF_dsMixer::setSoundingListener(SoundingListener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
    // Starting from false, a new listener is told at once if a buffer already sounds, and hears
    // nothing otherwise.
    sounding_ = false;
    buffersChanged();
}

void QF_dsMixer::buffersChanged() {
    const bool sounding = std::any_of(buffers_.begin(), buffers_.end(),
                                      [](const QF_dsBuffer* b) { return b->sounding(); });
    if (sounding == sounding_) return;
    sounding_ = sounding;
    if (listener_) listener_(sounding);
}

void QF_dsMixer::attach(QF_dsBuffer* buffer) { buffers_.push_back(buffer); }

void QF_dsMixer::detach(QF_dsBuffer* buffer) {
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
    buffersChanged();
}
