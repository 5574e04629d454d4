// The browser's audio output. SDL's plays through a ScriptProcessorNode: the
// page's own thread wakes for every block, runs the pull and copies each
// sample in script. Here an AudioWorklet (web/shell/velmora-audio.js) plays
// float frames from a ring in the shared memory, and a thread of ours fills
// the ring with the pull: the page's thread takes no part.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "framework/platform/platform.h"

namespace qf::platform::web {

class WebAudio {
public:
    ~WebAudio() { close(); }

    // False without the browser's audio (or at a rate it cannot play).
    bool open(int rate, AudioPull pull);
    void close();
    void lock() { pulling_.lock(); }
    void unlock() { pulling_.unlock(); }
    // While nothing plays the filling thread sleeps and the page suspends
    // its audio context. From any thread, also from inside the pull.
    void setPlaying(bool playing);

    // Frames in the ring, frames pulled at a time, and the fill below which
    // the worklet wakes the filling thread: ~93, 23 and 46 ms at 44100 Hz.
    static constexpr std::uint32_t kCapacity = 4096;
    static constexpr std::uint32_t kChunk = 1024;
    static constexpr std::uint32_t kLow = kCapacity - 2 * kChunk;

private:
    void fill();
    // Waits until the ring has room for a chunk; false once closing.
    bool waitForRoom();

    // Shared with the worklet, which reads it as 32-bit words: frames read
    // (the worklet's), frames written (ours), and 1 while we sleep on it.
    struct Ring {
        std::atomic<std::uint32_t> read{0};
        std::atomic<std::uint32_t> written{0};
        std::atomic<std::uint32_t> asleep{0};
        float frames[kCapacity * 2] = {};
    };

    Ring ring_;
    AudioPull pull_;
    std::mutex pulling_;  // held through each pull
    std::thread filler_;
    std::mutex gate_;  // guards the two below
    std::condition_variable wake_;
    bool playing_ = false;
    bool closing_ = false;
};

}  // namespace qf::platform::web
