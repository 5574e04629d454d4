/*
 * Keeps one player pointer for the whole program and calls it for non-zero sound ids.
 */
#include "framework/components/sound_hook.h"

namespace qf::components {

namespace {
SoundPlayer player = nullptr;
}

void setSoundPlayer(SoundPlayer newPlayer) { player = newPlayer; }

void playSound(std::int32_t soundId) {
    if (soundId != 0 && player) player(soundId);
}

}  // namespace qf::components
