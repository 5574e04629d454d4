/*
 * Fills a fixed table of sound ids from WAV files and plays them through channels borrowed from a
 * short-lived QF_BufferManager. load() has to run before play(), because the table starts out as
 * zeros, and a slot outside the table is also looked up as sound 0.
 */
#include "game/app/sound_effects.h"

#include "framework/platform/resources.h"
#include "framework/sound/buffer_manager.h"
#include "framework/sound/sound_file.h"
#include "game/app/volume_curve.h"

namespace velmora {

namespace {

constexpr const char* kFiles[CSoundEffects::kSlots] = {
    "res/sound/adjustsound.wav",
    "res/sound/eat.wav",
    "res/sound/levelcomplete.wav",
    "res/sound/levelbegin.wav",
};

}  // namespace

void CSoundEffects::load() {
    QF_BufferManager manager;
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* file = new QF_SoundFile(qf::platform::resourcePath(kFiles[slot]).c_str());
        slots_[slot] = manager.loadSound(file, 0);
        delete file;
    }
}

std::int32_t CSoundEffects::soundId(int slot) const {
    return slot >= 0 && slot < kSlots ? slots_[slot] : 0;
}

void CSoundEffects::play(int slot, int soundVolume) const {
    QF_BufferManager manager;
    QF_ChannelHandle channel;
    manager.acquire(soundId(slot), &channel);
    if (channel.soundId == 0) return;
    // A channel that is already playing is neither restarted nor given the new volume, only
    // released.
    if (!manager.isPlaying(channel)) {
        manager.setVolume(channel, volumeToAttenuation(soundVolume));
        manager.play(channel);
    }
    manager.release(channel);
}

}  // namespace velmora
