// SDL audio output: a device that pulls mixed stereo 16-bit frames.
#pragma once

#include <SDL.h>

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

private:
    static void callback(void* userdata, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    AudioPull pull_;
};

}  // namespace qf::platform
