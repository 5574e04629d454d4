// The game's four sound effects, one sound slot each.
#pragma once

#include <cstdint>

#include "game/common/game_values.h"

namespace velmora {

class CSoundEffects {
public:
    static constexpr int kSlots = 5;

    // Loads "res/sound/..." into the slots; needs a sound engine. A file
    // that is missing, broken or of a shape the mixer cannot play leaves
    // its slot silent and is named once on standard error.
    void load();
    // Plays the slot's effect on a free copy at the setting `soundVolume`
    // (0..100); earlier plays of it go on, overlapping.
    void play(SoundSlot slot, int soundVolume) const;
    std::int32_t soundId(SoundSlot slot) const;

private:
    std::int32_t slots_[kSlots] = {};
};

}  // namespace velmora
