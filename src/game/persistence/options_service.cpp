/*
 * Keeps two sets of volumes: those in options_, and the atomics holding what is heard now.
 * hearVolumes changes only the second set, and forgetHeardVolumes copies the first over it.
 */
#include "game/persistence/options_service.h"

#include "game/persistence/motion_choice.h"

namespace velmora {

// options_ is declared before the atomics, so its defaults are ready to initialise them.
COptionsService::COptionsService(const CSettingsStore& store)
    : store_(store), musicVolume_(options_.musicVolume), soundVolume_(options_.soundVolume) {}

bool COptionsService::load() {
    // A failed read leaves the preset whole: the defaults.
    const bool read = readOptions(options_, store_);
    reducedMotion_ = readReducedMotion(store_);
    // Set directly, not through hearVolumes, so the listener isn't told of a load.
    musicVolume_ = options_.musicVolume;
    soundVolume_ = options_.soundVolume;
    return read;
}

bool COptionsService::store(const OptionsRecord& options) {
    options_ = options;
    const bool written = writeOptions(options_, store_);
    // Runs after a failed write too, since options_ has already changed.
    forgetHeardVolumes();
    return written;
}

bool COptionsService::storeReducedMotion(bool reduced) {
    reducedMotion_ = reduced;
    return writeReducedMotion(reduced, store_);
}

void COptionsService::hearVolumes(int musicVolume, int soundVolume) {
    musicVolume_ = musicVolume;
    soundVolume_ = soundVolume;
    if (listener_) listener_(musicVolume, soundVolume);
}

void COptionsService::forgetHeardVolumes() {
    hearVolumes(options_.musicVolume, options_.soundVolume);
}

void COptionsService::setVolumeListener(std::function<void(int, int)> listener) {
    listener_ = std::move(listener);
}

}  // namespace velmora
