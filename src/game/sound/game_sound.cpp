#include "game/sound/game_sound.h"

#include <atomic>

#include "framework/platform/resources.h"
#include "framework/sound/ds_engine.h"
#include "framework/sound/music_player.h"
#include "game/sound/music_threads.h"
#include "game/sound/sound_effects.h"
#include "game/sound/volume_curve.h"
#include "game/board/random.h"
#include "game/sound/dialog_music.h"
#include "game/common/game_values.h"

namespace velmora {

namespace {

// The pointers are set before the first music thread starts and cleared
// after the last one has been joined, so the threads read them safely.
struct SoundState {
    QF_dsEngine* engine = nullptr;
    CSoundEffects effects;
    CMusicPlayer* player = nullptr;
    CMusicThreads* threads = nullptr;
    // Where the volumes are heard; set before the first music thread
    // starts and cleared after the last one has been joined.
    COptionsService* options = nullptr;
    std::atomic<MusicTrack> lastTrack{kNoTrack};
    std::function<bool()> isGameRunning;
    bool musicHeld = false;
};

SoundState& state() {
    static SoundState s;
    return s;
}

constexpr const char* kTrackFiles[] = {
    "res/sound/menumusic.ogg",
    "res/sound/gamemusic1.ogg",
    "res/sound/gamemusic2.ogg",
};

void startTrack(MusicTrack track, void (*next)()) {
    SoundState& s = state();
    if (!s.player || !s.threads) return;
    const std::string path = qf::platform::resourcePath(kTrackFiles[track]);
    if (s.threads->startTrack(*s.player, path.c_str(), next,
                              volumeToAttenuation(s.options->musicVolume())))
        s.lastTrack = track;
}

void startGame2();
void startMenu() { startTrack(kMenuTrack, &startMenu); }
void startGame1() { startTrack(kGameTrack1, &startGame2); }
void startGame2() { startTrack(kGameTrack2, &startGame1); }

using StartFunction = void (*)();
StartFunction randomGameTrack() { return gameRand() % 100 % 2 ? &startGame1 : &startGame2; }

}  // namespace

void startGameSound(QF_HWND window, COptionsService& options) {
    SoundState& s = state();
    s.options = &options;
    s.lastTrack = kNoTrack;
    s.musicHeld = false;
    s.engine = QF_dsEngine::create(window, 2, 44100, 16);
    if (!s.engine) return;
    s.effects.load();
    s.player = new CMusicPlayer(implOf<QF_dsEngineI>(s.engine), 44100);
    s.threads = new CMusicThreads;
    setDialogMusicFollower(&followMusic);
    // The music volume reaches the running track too.
    options.setVolumeListener([](int musicVolume, int) {
        SoundState& sound = state();
        if (sound.player) sound.player->setVolume(volumeToAttenuation(musicVolume));
    });
}

void stopGameSound() {
    SoundState& s = state();
    setDialogMusicFollower(nullptr);
    if (s.options) s.options->setVolumeListener(nullptr);
    if (s.threads) s.threads->shutdown(s.player);
    delete s.threads;
    s.threads = nullptr;
    delete s.player;
    s.player = nullptr;
    s.effects = CSoundEffects{};
    delete s.engine;
    s.engine = nullptr;
    s.options = nullptr;
}

void playGameSound(SoundSlot slot) {
    SoundState& s = state();
    if (s.engine && s.options) s.effects.play(slot, s.options->soundVolume());
}

void holdMusic(bool held) {
    SoundState& s = state();
    // Music turned all the way down is not heard: held, it is not decoded
    // and mixed either, and goes on from there once turned up.
    held = held || !s.options || s.options->musicVolume() <= 0;
    if (!s.player || s.musicHeld == held) return;
    s.musicHeld = held;
    s.player->setHeld(held);
}

void setGameRunningQuery(std::function<bool()> isGameRunning) {
    state().isGameRunning = std::move(isGameRunning);
}

MusicTrack lastMusicTrack() { return state().lastTrack.load(); }

void followMusic(std::int32_t newSlot, std::int32_t previousSlot) {
    SoundState& s = state();
    if (!s.player || !s.threads) return;
    const bool started = s.threads->started();
    // A pause holds the game's own music rather than changing it.
    if (newSlot == kPauseSlot || previousSlot == kPauseSlot) return;
    if (newSlot == kNoDialog && previousSlot != kNoDialog) {
        if (!started) {
            randomGameTrack()();
        } else if (previousSlot != kNoMovesSlot && previousSlot != kTimeOverSlot) {
            s.player->stop(randomGameTrack());
        }
    } else if (newSlot != kNoDialog) {
        if (!started && previousSlot == kNoDialog) {
            startMenu();
        } else if (previousSlot == kNoDialog && s.isGameRunning && s.isGameRunning()) {
            s.player->stop(&startMenu);
        }
    }
}

}  // namespace velmora
