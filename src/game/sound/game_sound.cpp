#include "game/sound/game_sound.h"

#include "framework/platform/resources.h"
#include "framework/sound/ds_engine.h"
#include "framework/sound/music_player.h"
#include "game/board/random.h"
#include "game/common/game_values.h"
#include "game/sound/music_threads.h"
#include "game/sound/volume_curve.h"

namespace velmora {

namespace {

constexpr const char* kTrackFiles[] = {
    "res/sound/menumusic.ogg",
    "res/sound/gamemusic1.ogg",
    "res/sound/gamemusic2.ogg",
};

// The menu track repeats; the two game tracks take turns.
MusicTrack successorOf(MusicTrack track) {
    switch (track) {
        case kGameTrack1:
            return kGameTrack2;
        case kGameTrack2:
            return kGameTrack1;
        default:
            return kMenuTrack;
    }
}

// Chosen at the moment of asking, so the game's random numbers run as
// they always have.
MusicTrack randomGameTrack(CRandom& random) {
    return random.next() % 100 % 2 ? kGameTrack1 : kGameTrack2;
}

}  // namespace

CGameSound::CGameSound(QF_HWND window, COptionsService& options, CRandom* random)
    : options_(options), random_(random ? *random : ownRandom_) {
    engine_ = QF_dsEngine::create(window, 2, 44100, 16);
    if (!engine_) return;
    effects_.load();
    player_ = std::make_unique<CMusicPlayer>(implOf<QF_dsEngineI>(engine_), 44100);
    threads_ = std::make_unique<CMusicThreads>();
    // The music volume reaches the running track too.
    options_.setVolumeListener([this](int musicVolume, int) {
        if (player_) player_->setVolume(volumeToAttenuation(musicVolume));
    });
}

CGameSound::~CGameSound() {
    if (player_) options_.setVolumeListener(nullptr);
    if (threads_) threads_->shutdown(player_.get());
    threads_.reset();
    player_.reset();
    effects_ = CSoundEffects{};
    delete engine_;
}

void CGameSound::startTrack(MusicTrack track, MusicTrack next) {
    if (!player_ || !threads_) return;
    const std::string path = qf::platform::resourcePath(kTrackFiles[track]);
    if (threads_->startTrack(
            *player_, path.c_str(), [this, next] { startTrack(next, successorOf(next)); },
            volumeToAttenuation(options_.musicVolume())))
        lastTrack_ = track;
}

void CGameSound::startRandomGameTrack() {
    const MusicTrack track = randomGameTrack(random_);
    startTrack(track, successorOf(track));
}

void CGameSound::play(SoundSlot slot) {
    if (engine_) effects_.play(slot, options_.soundVolume());
}

void CGameSound::holdMusic(bool held) {
    // Music turned all the way down is not heard: held, it is not decoded
    // and mixed either, and goes on from there once turned up.
    held = held || options_.musicVolume() <= 0;
    if (!player_ || musicHeld_ == held) return;
    musicHeld_ = held;
    player_->setHeld(held);
}

void CGameSound::setGameRunningQuery(std::function<bool()> isGameRunning) {
    isGameRunning_ = std::move(isGameRunning);
}

void CGameSound::followMusic(std::int32_t newSlot, std::int32_t previousSlot) {
    if (!player_ || !threads_) return;
    const bool started = threads_->started();
    // A pause holds the game's own music rather than changing it.
    if (newSlot == kPauseSlot || previousSlot == kPauseSlot) return;
    if (newSlot == kNoDialog && previousSlot != kNoDialog) {
        if (!started) {
            startRandomGameTrack();
        } else if (previousSlot != kNoMovesSlot && previousSlot != kTimeOverSlot) {
            const MusicTrack track = randomGameTrack(random_);
            player_->stop([this, track] { startTrack(track, successorOf(track)); });
        }
    } else if (newSlot != kNoDialog) {
        if (!started && previousSlot == kNoDialog) {
            startTrack(kMenuTrack, kMenuTrack);
        } else if (previousSlot == kNoDialog && isGameRunning_ && isGameRunning_()) {
            player_->stop([this] { startTrack(kMenuTrack, kMenuTrack); });
        }
    }
}

}  // namespace velmora
