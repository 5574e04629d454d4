// The game's sound: the engine, the four effects, the music player and the
// music that follows the dialogs. Without a sound device it all stays
// silent and every call here does nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/application.h"
#include "game/board/random.h"
#include "game/common/game_values.h"
#include "game/persistence/options_service.h"
#include "game/sound/sound_effects.h"

class CMusicPlayer;
class QF_dsEngine;

namespace velmora {

class CMusicThreads;

enum MusicTrack { kNoTrack = -1, kMenuTrack = 0, kGameTrack1 = 1, kGameTrack2 = 2 };

class CGameSound {
public:
    // Creates the engine, loads the effects and makes the music player;
    // followMusic() is what dialog switching calls. The volumes are those
    // `options` hears, then and whenever they change; `options` outlives
    // the sound. The music choice draws from `random` (the game's, which
    // outlives the sound), or without one from its own.
    CGameSound(QF_HWND window, COptionsService& options, CRandom* random = nullptr);
    // Stops the music without a successor, waits for its threads, stops
    // following the options and releases everything in the
    // reverse order.
    ~CGameSound();
    CGameSound(const CGameSound&) = delete;
    CGameSound& operator=(const CGameSound&) = delete;

    // Sound slots 0 to 4 at the sound volume heard.
    void play(SoundSlot slot);
    // Holds the music where it is while the game is paused or unfocused.
    void holdMusic(bool held);
    // Tells whether a game is running; until set (or with null), none is.
    void setGameRunningQuery(std::function<bool()> isGameRunning);
    // The music choice after a dialog switch (slots, -1 for none).
    void followMusic(std::int32_t newSlot, std::int32_t previousSlot);
    // The track started last, for tests and logs.
    MusicTrack lastMusicTrack() const { return lastTrack_.load(); }

private:
    // Runs on the main thread and, for the next track, on a music thread:
    // what it reads is fixed while any music thread runs.
    void startTrack(MusicTrack track, MusicTrack next);
    void startRandomGameTrack();

    COptionsService& options_;
    CRandom ownRandom_;
    CRandom& random_;
    QF_dsEngine* engine_ = nullptr;
    CSoundEffects effects_;
    std::unique_ptr<CMusicPlayer> player_;
    std::unique_ptr<CMusicThreads> threads_;
    std::atomic<MusicTrack> lastTrack_{kNoTrack};
    std::function<bool()> isGameRunning_;
    bool musicHeld_ = false;
};

}  // namespace velmora
