#include "game/persistence/options.h"

#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"

namespace velmora {

namespace {

// encode and decode must agree on these offsets, or stored options change meaning.
void encode(const OptionsRecord& r, std::uint8_t* b) {
    storeI32(b, r.musicVolume);
    storeI32(b + 4, r.soundVolume);
    b[8] = r.showHelp;
    b[9] = r.fullScreen;
    b[10] = r.reserved[0];
    b[11] = r.reserved[1];
}

// Applied on reading only: a stored 250 becomes 100, -5 becomes 0.
std::int32_t volume(std::int32_t v) { return v < 0 ? 0 : v > 100 ? 100 : v; }

void decode(const std::uint8_t* b, OptionsRecord& r) {
    r.musicVolume = volume(loadI32(b));
    r.soundVolume = volume(loadI32(b + 4));
    r.showHelp = b[8];
    r.fullScreen = b[9];
    r.reserved[0] = b[10];
    r.reserved[1] = b[11];
}

}  // namespace

bool readOptions(OptionsRecord& record, const CSettingsStore& store) {
    // The preset goes into the buffer first, so a short value overwrites only
    // its own bytes.
    std::uint8_t bytes[kOptionsSize];
    encode(record, bytes);
    // The options wait for another copy of the game as long as the saved game
    // does: a large file and many writers hold the lock longer than a moment.
    if (openGameKey(store, true, LockWait::Patient)->query("Options", bytes, sizeof bytes) !=
        QueryResult::Ok)
        return false;
    decode(bytes, record);
    return true;
}

void writeOptions(const OptionsRecord& record, StoreBatch& batch) {
    std::uint8_t bytes[kOptionsSize];
    encode(record, bytes);
    // Reaches the file only when the batch is committed.
    batch.set("Options", kRegBinary, bytes, sizeof bytes);
}

bool writeOptions(const OptionsRecord& record, const CSettingsStore& store) {
    StoreBatch batch(store);
    writeOptions(record, batch);
    batch.waitPatiently();
    return batch.commit();
}

}  // namespace velmora
