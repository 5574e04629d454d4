// The game's options as one service: read from the settings store once at
// start-up, handed to whoever needs them, and written only through here.
// Beside the stored options it keeps the volumes heard, which the options
// dialog's sliders move before OK; the sound reads its volumes from here
// (from its music thread too, hence the atomics). The choice of reduced
// motion, stored beside the options, is read and stored here too.
#pragma once

#include <atomic>
#include <functional>

#include "game/persistence/options.h"
#include "game/persistence/settings_store.h"

namespace velmora {

class COptionsService {
public:
    // The options of `store`, which outlives the service; the defaults until
    // load() (what an empty store gives).
    explicit COptionsService(const CSettingsStore& store);
    COptionsService(const COptionsService&) = delete;
    COptionsService& operator=(const COptionsService&) = delete;

    // The one read of a run: false, keeping the defaults, when nothing
    // could be read (a first start).
    bool load();
    // The options in effect: as read, or as last stored.
    const OptionsRecord& options() const { return options_; }
    // Writes `options`, which are then in effect, and their volumes are
    // heard. False when the write failed (they are in effect all the same).
    bool store(const OptionsRecord& options);

    // Whether the player asked for reduced motion: the screen leaves out
    // the specks and keeps the points still, and the board lets pieces land
    // without bouncing and fall shorter.
    bool reducedMotion() const { return reducedMotion_; }
    // Stores the choice, which is in effect at once (false when the write
    // failed, in effect all the same).
    bool storeReducedMotion(bool reduced);

    // The volumes heard, 0 to 100.
    int musicVolume() const { return musicVolume_.load(); }
    int soundVolume() const { return soundVolume_.load(); }
    // Hears other volumes until the next store() or forgetHeardVolumes().
    void hearVolumes(int musicVolume, int soundVolume);
    // The stored volumes are heard again.
    void forgetHeardVolumes();
    // Told of every change of the volumes heard (the music player's volume
    // follows); null for none.
    void setVolumeListener(std::function<void(int musicVolume, int soundVolume)> listener);

private:
    const CSettingsStore& store_;
    OptionsRecord options_;
    bool reducedMotion_ = false;
    std::atomic<int> musicVolume_;
    std::atomic<int> soundVolume_;
    std::function<void(int, int)> listener_;
};

}  // namespace velmora
