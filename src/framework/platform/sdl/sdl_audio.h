// SDL audio output: a device that pulls mixed stereo 16-bit frames.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <mutex>

#include "framework/platform/platform.h"

namespace qf::platform {

class SdlAudio {
public:
    ~SdlAudio() { close(); }

    // False (and silent unless audio debugging is asked for) without a device.
    // `samples` frames are pulled at a time.
    bool open(int rate, AudioPull pull, int samples = 1024);
    void close();
    void lock();
    void unlock();
    // While nothing plays the device rests. Pausing would not do: SDL 2
    // keeps running a paused device's thread, filling silence 43 times a
    // second itself. Where that thread is SDL's own, the callback holds it
    // asleep instead until something plays or the device closes. Where the
    // sound system calls from a thread of its own (PipeWire, JACK, a
    // browser), blocking it would stall that system: the device runs on.
    void setPlaying(bool playing);

private:
    static void callback(void* userdata, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    AudioPull pull_;
    bool holdsThread_ = false;  // the callback runs on SDL's own device thread
    std::mutex gate_;           // guards the two below
    std::condition_variable wake_;
    bool playing_ = false;
    bool closing_ = false;
};

}  // namespace qf::platform
