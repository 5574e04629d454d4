/*
 * Turns the per-mode counts into a fixed block of bytes and back, and folds finished games into
 * it. addFinishedGame reads the stored block, changes one mode's counts in memory and puts the
 * whole block into the caller's batch, whose commit is left to the caller. Encoding and decoding
 * share one layout, so a change to either must be made in both.
 */
#include "game/persistence/mode_statistics.h"

#include <limits>

#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"

namespace velmora {

namespace {

constexpr char kValueName[] = "Statistics";

// Counts stop at the largest number instead of wrapping round.
std::int32_t sum(std::int32_t a, std::int32_t b) {
    // Comparing with kMax - b avoids the signed overflow that testing a + b would risk: for a =
    // 2147483640 and b = 10 the limit is 2147483637, so the result is 2147483647.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A count never goes down, and a positive b keeps kMax - b itself from overflowing.
    if (b <= 0) return a;
    return a > kMax - b ? kMax : a + b;
}

}  // namespace

void encodeStatistics(const Statistics& statistics, std::uint8_t* bytes) {
    for (int m = 0; m < kStatisticsModes; ++m) {
        const ModeStatistics& s = statistics[m];
        // Five counts of 4 bytes make 20 per mode: mode 2 starts at byte 40 and its foodsEaten
        // lies at 56.
        std::uint8_t* at = bytes + 20 * m;
        storeI32(at, s.gamesPlayed);
        storeI32(at + 4, s.bestScore);
        storeI32(at + 8, s.bestLevel);
        storeI32(at + 12, s.bestCascade);
        storeI32(at + 16, s.foodsEaten);
    }
}

bool decodeStatistics(const std::uint8_t* bytes, std::size_t size, std::uint32_t type,
                      Statistics& statistics) {
    statistics = Statistics{};
    if (type != kRegBinary || size != kStatisticsSize) return false;
    // Decoded into a local first, so a negative count in a later mode leaves the caller's
    // statistics empty, not half filled.
    Statistics read;
    for (int m = 0; m < kStatisticsModes; ++m) {
        const std::uint8_t* at = bytes + 20 * m;
        ModeStatistics& s = read[m];
        s.gamesPlayed = loadI32(at);
        s.bestScore = loadI32(at + 4);
        s.bestLevel = loadI32(at + 8);
        s.bestCascade = loadI32(at + 12);
        s.foodsEaten = loadI32(at + 16);
        if (s.gamesPlayed < 0 || s.bestScore < 0 || s.bestLevel < 0 || s.bestCascade < 0 ||
            s.foodsEaten < 0)
            return false;
    }
    statistics = read;
    return true;
}

StatisticsState readStatistics(Statistics& statistics, const CSettingsStore& store) {
    statistics = Statistics{};
    std::uint8_t bytes[kStatisticsSize];
    std::uint32_t type = 0;
    std::size_t size = 0;
    const QueryResult result = openGameKey(store, false, LockWait::Patient)
                                   ->query(kValueName, bytes, sizeof bytes, &type, &size);
    if (result == QueryResult::Missing || result == QueryResult::NoKey)
        return StatisticsState::Missing;
    // Other failures are not taken for a missing value, or addFinishedGame would start from zero
    // and replace counts that may still be stored.
    if (result != QueryResult::Ok) return StatisticsState::Damaged;
    return decodeStatistics(bytes, size, type, statistics) ? StatisticsState::Read
                                                           : StatisticsState::Damaged;
}

bool addFinishedGame(const FinishedGame& game, StoreBatch& batch) {
    // Checked before the mode is used as an array index.
    if (game.mode < 0 || game.mode >= kStatisticsModes) return false;
    Statistics statistics;
    // Missing is let through: the first game counts from zeros.
    if (readStatistics(statistics, batch.store()) == StatisticsState::Damaged) return false;
    ModeStatistics& s = statistics[game.mode];
    s.gamesPlayed = sum(s.gamesPlayed, 1);
    if (game.score > s.bestScore) s.bestScore = game.score;
    if (game.level > s.bestLevel) s.bestLevel = game.level;
    if (game.bestCascade > s.bestCascade) s.bestCascade = game.bestCascade;
    s.foodsEaten = sum(s.foodsEaten, game.foodsEaten);
    std::uint8_t bytes[kStatisticsSize];
    encodeStatistics(statistics, bytes);
    batch.set(kValueName, kRegBinary, bytes, sizeof bytes);
    return true;
}

}  // namespace velmora
