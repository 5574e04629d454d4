/*
 * Opens an SDL device whose callback fills its buffer from the stored pull function, and keeps
 * that callback asleep while nothing plays if the thread is SDL's own. Two flags under gate_ wake
 * it: setPlaying sets one, close the other. A freshly opened device starts at rest, so on such a
 * thread nothing is pulled until setPlaying(true).
 */
#include "framework/platform/sdl/sdl_audio.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "framework/platform/sdl/quiet_audio.h"

namespace qf::platform {

namespace {

// Drivers whose callback runs on the device thread SDL made for it.
bool runsOnSdlThread(const char* driver) {
    if (!driver) return false;
    // A driver not listed here is never blocked: its callback goes on pulling while nothing plays,
    // but no foreign thread is stalled.
    for (const char* name : {"pulseaudio", "alsa", "sndio", "dsp", "disk", "dummy"}) {
        if (std::strcmp(driver, name) == 0) return true;
    }
    return false;
}

bool noAudio() {
    if (audioDebugRequested()) std::fprintf(stderr, "velmora: no sound: %s\n", SDL_GetError());
    return false;
}

}  // namespace

bool SdlAudio::open(int rate, AudioPull pull, int samples) {
    close();
    setSdlAudioLogging();
    // Without a sound card the libraries below SDL complain on every start.
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return noAudio();
    pull_ = std::move(pull);
    holdsThread_ = runsOnSdlThread(SDL_GetCurrentAudioDriver());
    {
        // An earlier close leaves closing_ true; unless it is reset before the device starts, the
        // new callback would never sleep.
        std::lock_guard<std::mutex> lock(gate_);
        playing_ = false;
        closing_ = false;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(samples);
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    // With no changes allowed, SDL converts to the format asked for, so the callback can rely on
    // four-byte frames.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        pull_ = nullptr;
        // Reported before the subsystem is shut down, while SDL still holds the reason of the
        // failure.
        noAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::setPlaying(bool playing) {
    std::lock_guard<std::mutex> lock(gate_);
    playing_ = playing;
    if (playing) wake_.notify_all();
}

void SdlAudio::close() {
    if (device_ == 0) return;
    {
        // Closing takes the device's lock, which a sleeping callback holds.
        std::lock_guard<std::mutex> lock(gate_);
        closing_ = true;
    }
    wake_.notify_all();
    // No callback runs once this returns, so pull_ can be cleared after it but not before.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    pull_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::lock() {
    if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudio::unlock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudio::callback(void* userdata, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudio*>(userdata);
    if (self->holdsThread_) {
        std::unique_lock<std::mutex> lock(self->gate_);
        self->wake_.wait(lock, [self] { return self->playing_ || self->closing_; });
    }
    // Two channels of two bytes each: 4096 bytes are 1024 frames.
    const int frames = bytes / 4;
    if (self->pull_) {
        self->pull_(reinterpret_cast<std::int16_t*>(stream), frames);
    } else {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
    }
}

}  // namespace qf::platform
