/*
 * Reads and writes one flag as a 4-byte number; writing goes through a batch of its own, committed
 * at once.
 */
#include "game/persistence/motion_choice.h"

#include <cstdint>

#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"
#include "game/persistence/store_batch.h"

namespace velmora {

namespace {
constexpr const char* kValueName = "Reduced Motion";
}  // namespace

bool readReducedMotion(const CSettingsStore& store) {
    std::uint8_t bytes[kMotionChoiceSize] = {};
    std::uint32_t type = 0;
    std::size_t size = 0;
    if (openGameKey(store, false)->query(kValueName, bytes, sizeof bytes, &type, &size) !=
            QueryResult::Ok ||
        type != kRegBinary || size != sizeof bytes) {
        // A failed query, another type and another length all give full motion, so the caller
        // can't tell them from a stored zero.
        return false;
    }
    // Any nonzero number counts, though writeReducedMotion stores only 1.
    return loadI32(bytes) != 0;
}

bool writeReducedMotion(bool reduced, const CSettingsStore& store) {
    std::uint8_t bytes[kMotionChoiceSize];
    storeI32(bytes, reduced ? 1 : 0);
    StoreBatch batch(store);
    batch.set(kValueName, kRegBinary, bytes, sizeof bytes);
    return batch.commit();
}

}  // namespace velmora
