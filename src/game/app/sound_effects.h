// The game's four sound effects, one sound slot each.
#pragma once

#include <cstdint>

namespace velmora {

enum SoundSlot { kSoundAdjust = 0, kSoundEat = 1, kSoundLevelComplete = 2, kSoundLevelBegin = 3 };

class CSoundEffects {
public:
    static constexpr int kSlots = 4;

    // Loads "res/sound/..." into the slots; needs a sound engine. A file
    // that is missing, broken or of a shape the mixer cannot play leaves
    // its slot silent and is named once on standard error.
    void load();
    // Plays the slot's effect on a free copy at the setting `soundVolume`
    // (0..100); earlier plays of it go on, overlapping.
    void play(int slot, int soundVolume) const;
    std::int32_t soundId(int slot) const;

private:
    std::int32_t slots_[kSlots] = {};
};

}  // namespace velmora
