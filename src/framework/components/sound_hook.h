// Where components hand their sounds to the sound engine's buffer manager.
// Until a player is installed every sound is silent, as without an engine.
#pragma once

#include <cstdint>

namespace qf::components {

// Plays the sound registered under `soundId` once, when a voice is free.
using SoundPlayer = void (*)(std::int32_t soundId);

// Installs the player (null: silence). The sound engine does this when it
// is made and clears it when it goes.
void setSoundPlayer(SoundPlayer player);
// 0 plays nothing.
void playSound(std::int32_t soundId);

}  // namespace qf::components
