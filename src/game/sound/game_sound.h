// The game's sound: the engine, the four effects, the music player and the
// music that follows the dialogs. Without a sound device it all stays
// silent and every call here does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/application.h"
#include "game/common/game_values.h"
#include "game/persistence/options_service.h"

namespace velmora {

// Creates the engine, loads the effects, makes the music player and lets
// the music follow dialog switching. The volumes are those `options` hears,
// then and whenever they change; `options` outlives the sound.
void startGameSound(QF_HWND window, COptionsService& options);
// Stops the music without a successor, waits for its threads, stops
// following the options and releases everything in the reverse order.
void stopGameSound();

// Sound slots 0 to 4 at the current sound volume.
void playGameSound(SoundSlot slot);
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
