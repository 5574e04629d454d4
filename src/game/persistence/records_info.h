// The high-score tables as 824 bytes each, one value per game mode: the
// hidden-piece game keeps "Records Info", the one table the game had before
// the modes could be chosen, so an old settings file keeps its scores.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/common/game_values.h"
#include "game/persistence/records_table.h"
#include "game/persistence/settings_store.h"
#include "game/persistence/store_batch.h"

namespace velmora {

constexpr std::size_t kRecordsInfoSize = 824;

// The value holding `mode`'s table; a number that is no mode gets the
// hidden-piece table's.
const char* recordsValueName(std::int32_t mode);

void encodeRecordsInfo(const RecordsTable& table, std::uint8_t* bytes);
// Overwrites the first `size` bytes' worth of `table` (at most 824), then
// makes it safe to use: the count is clamped to 0..12, a newest index
// outside the valid entries becomes -1, every valid entry's name is cut to
// 63 characters and made printable, and the valid entries are sorted by
// score, highest first, equal scores in their stored order, with newest
// following its entry. Entries past the count are left as they were.
void decodeRecordsInfo(const std::uint8_t* bytes, std::size_t size, RecordsTable& table);

// False when no table was read (missing, not binary, or larger than 824 bytes). The
// table is read to be changed and written back, so reading and writing wait
// patiently for another copy of the game to let go of the file. Each mode's
// table is read and written alone: a damaged one leaves the others be.
bool readRecordsInfo(RecordsTable& table, const CSettingsStore& store,
                     std::int32_t mode = modeNumber(GameMode::HiddenPieces));
bool writeRecordsInfo(const RecordsTable& table, const CSettingsStore& store,
                      std::int32_t mode = modeNumber(GameMode::HiddenPieces));
void writeRecordsInfo(const RecordsTable& table, StoreBatch& batch,
                      std::int32_t mode = modeNumber(GameMode::HiddenPieces));

}  // namespace velmora
