// The browser's audio output. SDL's plays through a ScriptProcessorNode: the
// page's own thread wakes for every block, runs the pull and copies each
// sample in script. Here an AudioWorklet (web/shell/velmora-audio.js) plays
// float frames from a ring in the shared memory, and a thread of ours fills
// the ring with the pull: the page's thread takes no part. The ring holds
// only as much ahead as the browser's device takes at a time needs, so that
// an effect sounds as soon as the device's own latency allows.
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

    // Frames the ring can hold and frames pulled at a time (~370 and 12 ms
    // at 44100 Hz). How many it keeps ahead the page says (startAudio).
    static constexpr std::uint32_t kCapacity = 16384;
    static constexpr std::uint32_t kChunk = 512;

private:
    void fill();
    // Waits until the ring has room for a chunk; false once closing.
    bool waitForRoom();

    // Shared with the worklet, which reads it as 32-bit words: frames read
    // (the worklet's), frames written (ours), 1 while we sleep on it, 1 while
    // something plays, and frames the worklet found missing amid the sound
    // (a gap the player hears; counted for the bench).
    struct Ring {
        std::atomic<std::uint32_t> read{0};
        std::atomic<std::uint32_t> written{0};
        std::atomic<std::uint32_t> asleep{0};
        std::atomic<std::uint32_t> playing{0};
        std::atomic<std::uint32_t> missed{0};
        float frames[kCapacity * 2] = {};
    };

    Ring ring_;
    std::uint32_t ahead_ = 0;  // frames kept in the ring, a multiple of kChunk
    AudioPull pull_;
    std::mutex pulling_;  // held through each pull
    std::thread filler_;
    std::mutex gate_;  // guards the two below
    std::condition_variable wake_;
    bool playing_ = false;
    bool closing_ = false;
};

}  // namespace qf::platform::web
