// The game's sound: the engine, the four effects, the music player and the
// music that follows the dialogs. Without a sound device it all stays
// silent and every call here does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/application.h"
#include "game/common/game_values.h"
#include "game/persistence/options.h"

namespace velmora {

// Creates the engine, loads the effects, makes the music player and lets
// the music follow dialog switching.
void startGameSound(QF_HWND window, const OptionsRecord& options);
// Stops the music without a successor, waits for its threads and releases
// everything in the reverse order.
void stopGameSound();

// Sound slots 0 to 4 at the current sound volume.
void playGameSound(SoundSlot slot);
// New settings (0..100); the music volume reaches the running track too.
void setGameSoundVolumes(int musicVolume, int soundVolume);
// Holds the music where it is while the game is paused or unfocused.
void holdMusic(bool held);
// Tells whether a game is running; until set, none is.
void setGameRunningQuery(std::function<bool()> isGameRunning);

// The music choice after a dialog switch (slots, -1 for none).
void followMusic(std::int32_t newSlot, std::int32_t previousSlot);

enum MusicTrack { kNoTrack = -1, kMenuTrack = 0, kGameTrack1 = 1, kGameTrack2 = 2 };
// The track started last, for tests and logs.
MusicTrack lastMusicTrack();

}  // namespace velmora
