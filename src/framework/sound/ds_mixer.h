// The software mixer behind the sound engine: it sums every playing buffer
// into the 16-bit stereo frames the platform pulls. One mutex guards the
// state of all its buffers, so the pull, the game thread and the music
// thread may touch them at any time.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class QF_dsBuffer;

class QF_dsMixer {
public:
    explicit QF_dsMixer(int outputRate) : outputRate_(outputRate) {}

    int outputRate() const { return outputRate_; }
    std::mutex& mutex() { return mutex_; }

    // Fills `frames` interleaved stereo frames; silence when nothing plays.
    void mix(std::int16_t* out, int frames);

    // Told (mutex held) each time the mix starts or stops holding a buffer
    // that plays and is not held, so the device can rest while nothing plays.
    using SoundingListener = std::function<void(bool sounding)>;
    void setSoundingListener(SoundingListener listener);
    // A buffer started, stopped, was held or let go (mutex held).
    void buffersChanged();

    // Buffers enter and leave the mix with their lifetime (mutex held).
    void attach(QF_dsBuffer* buffer);
    void detach(QF_dsBuffer* buffer);

private:
    const int outputRate_;
    std::mutex mutex_;
    std::vector<QF_dsBuffer*> buffers_;
    std::vector<std::int32_t> sum_;
    SoundingListener listener_;
    bool sounding_ = false;
};
