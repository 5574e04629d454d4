// The "Options" value: volumes, the help flag and full screen, 12 bytes.
#pragma once

#include <cstdint>

#include "game/persistence/settings_store.h"
#include "game/persistence/store_batch.h"

namespace velmora {

struct OptionsRecord {
    std::int32_t musicVolume = 50;  // 0 to 100
    std::int32_t soundVolume = 50;  // 0 to 100
    std::uint8_t showHelp = 1;      // nonzero: help before the first new game of a run
    std::uint8_t fullScreen = 1;
    std::uint8_t reserved[2] = {0, 0};  // kept as read
};

constexpr std::size_t kOptionsSize = 12;

// Reads the stored options over `record`, which the caller presets: a
// missing value leaves it whole, a shorter one overwrites only the bytes it
// has. False when nothing was read (and always for a value larger than 12
// bytes). Volumes outside 0..100 (the file is the user's to edit) are
// brought within it.
bool readOptions(OptionsRecord& record, const CSettingsStore& store);
bool writeOptions(const OptionsRecord& record, const CSettingsStore& store);
// Keeps the options in `batch`, to be written with its other values.
void writeOptions(const OptionsRecord& record, StoreBatch& batch);

}  // namespace velmora
