/*
 * Loads and stores the mode as a fixed-size binary value, converting with loadI32 and storeI32 and
 * putting the number through isGameMode in both directions, so that an out-of-range one is neither
 * cast on reading nor written.
 */
#include "game/persistence/mode_choice.h"

#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"
#include "game/persistence/store_batch.h"

namespace velmora {

namespace {
constexpr const char* kValueName = "Chosen Mode";
}  // namespace

bool isGameMode(std::int32_t mode) { return mode >= 0 && mode < kGameModeCount; }

GameMode readModeChoice(const CSettingsStore& store, GameMode fallback) {
    std::uint8_t bytes[kModeChoiceSize] = {};
    std::uint32_t type = 0;
    std::size_t size = 0;
    if (openGameKey(store)->query(kValueName, bytes, sizeof bytes, &type, &size) !=
            QueryResult::Ok ||
        type != kRegBinary || size != sizeof bytes) {
        return fallback;
    }
    const std::int32_t mode = loadI32(bytes);
    // The check comes before the cast: a stored -1, or a number equal to kGameModeCount, gives the
    // fallback.
    return isGameMode(mode) ? static_cast<GameMode>(mode) : fallback;
}

bool writeModeChoice(GameMode mode, const CSettingsStore& store) {
    if (!isGameMode(modeNumber(mode))) return false;
    std::uint8_t bytes[kModeChoiceSize];
    storeI32(bytes, modeNumber(mode));
    StoreBatch batch(store);
    batch.set(kValueName, kRegBinary, bytes, sizeof bytes);
    return batch.commit();
}

}  // namespace velmora
