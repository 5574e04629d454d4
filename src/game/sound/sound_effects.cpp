/*
 * Loads the effect files once into numbered slots and plays them by slot. load() stores the id the
 * buffer manager returns for each file; play() looks that id up, borrows a channel for it, starts
 * it if it is idle and hands it back. The manager objects are short-lived locals, while the ids in
 * slots_ last from one call to the next.
 */
#include "game/sound/sound_effects.h"

#include <cstdio>
#include <string>

#include "framework/platform/resources.h"
#include "framework/sound/buffer_manager.h"
#include "framework/sound/buffer_stack.h"
#include "framework/sound/ds_engine.h"
#include "framework/sound/sound_file.h"
#include "game/sound/volume_curve.h"

namespace velmora {

namespace {

// The position in this list is the slot number.
constexpr const char* kFiles[CSoundEffects::kSlots] = {
    "res/sound/adjustsound.wav", "res/sound/eat.wav",   "res/sound/levelcomplete.wav",
    "res/sound/levelbegin.wav",  "res/sound/click.wav",
};

// A loaded sound the mixer can play: a pool with a copy to hand out.
bool playable(std::int32_t soundId) {
    QF_dsEngineI* engine = QF_dsEngineI::current();
    QF_BufferManagerI* manager = engine ? engine->bufferManager() : nullptr;
    const QF_BufferStackI* pool = manager ? manager->pool(soundId) : nullptr;
    return pool && pool->copyCount() > 0;
}

}  // namespace

void CSoundEffects::load() {
    QF_BufferManager manager;
    const bool engine = QF_dsEngineI::current() != nullptr;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string path = qf::platform::resourcePath(kFiles[slot]);
        auto* file = new QF_SoundFile(path.c_str());
        slots_[slot] = manager.loadSound(file, 0);
        delete file;
        // Without an engine every sound would fail the test, so the message is kept for runs that
        // have one.
        if (engine && !playable(slots_[slot])) {
            std::fprintf(stderr, "velmora: sound %s is missing or damaged; it stays silent\n",
                         path.c_str());
        }
    }
}

std::int32_t CSoundEffects::soundId(SoundSlot slot) const {
    // A slot out of range gives 0, the id play() treats as no sound.
    return slot >= 0 && slot < kSlots ? slots_[slot] : 0;
}

void CSoundEffects::play(SoundSlot slot, int soundVolume) const {
    QF_BufferManager manager;
    QF_ChannelHandle channel;
    manager.acquire(soundId(slot), &channel);
    if (channel.soundId == 0) return;
    // A channel still sounding is neither restarted nor given the new volume, but it is released
    // all the same.
    if (!manager.isPlaying(channel)) {
        manager.setVolume(channel, volumeToAttenuation(soundVolume));
        manager.play(channel);
    }
    manager.release(channel);
}

}  // namespace velmora
