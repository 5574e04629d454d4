// How each game mode has gone over many games, in the "Statistics" value
// beside the records: for each of the four modes in mode order, five
// little-endian 32-bit counts (games played, best score, best level, best
// cascade, foods eaten), 80 bytes. A value of another size or type, or with
// a negative count, is damaged: it reads as empty and is never written over,
// so that nothing the player had is lost to a misreading.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/persistence/settings_store.h"
#include "game/persistence/store_batch.h"

namespace velmora {

struct ModeStatistics {
    std::int32_t gamesPlayed = 0;
    std::int32_t bestScore = 0;
    std::int32_t bestLevel = 0;
    std::int32_t bestCascade = 0;
    std::int32_t foodsEaten = 0;
    bool operator==(const ModeStatistics&) const = default;
};

constexpr int kStatisticsModes = 4;
constexpr std::size_t kStatisticsSize = kStatisticsModes * 5 * 4;
using Statistics = std::array<ModeStatistics, kStatisticsModes>;

// One finished game, as it adds to its mode's statistics.
struct FinishedGame {
    std::int32_t mode = 0;
    std::int32_t score = 0;
    std::int32_t level = 0;  // as the panel shows it, from 1
    std::int32_t bestCascade = 0;
    std::int32_t foodsEaten = 0;
};

enum class StatisticsState { Missing, Read, Damaged };

void encodeStatistics(const Statistics& statistics, std::uint8_t* bytes);
// False, leaving `statistics` empty, for bytes that are no statistics.
bool decodeStatistics(const std::uint8_t* bytes, std::size_t size, std::uint32_t type,
                      Statistics& statistics);
// Empty statistics unless the state is Read.
StatisticsState readStatistics(Statistics& statistics, const CSettingsStore& store);
// `game` counted in with what is stored, kept in `batch`; nothing is kept
// when the stored value is damaged or the mode is none of the four.
bool addFinishedGame(const FinishedGame& game, StoreBatch& batch);

}  // namespace velmora
