// Values the game changes together, written in one replacement of the hive
// file: a game's end stores the records and clears the saved game in one
// step, so that no crash leaves the one without the other.
//
//   velmora::StoreBatch batch(store);
//   velmora::writeRecordsInfo(table, batch);
//   clearSavedGameValue(batch);
//   batch.commit();
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/persistence/hive.h"
#include "game/persistence/hive_session.h"
#include "game/persistence/settings_store.h"

namespace velmora {

class StoreBatch {
public:
    explicit StoreBatch(const CSettingsStore& store);

    const CSettingsStore& store() const { return store_; }

    // Keeps a value for commit; nothing reaches the file before. A later
    // value of the same name replaces an earlier one.
    void set(const char* name, std::uint32_t type, const void* data, std::size_t size);
    // A value that could not be stored: commit then writes nothing.
    void refuse() { refused_ = true; }
    // Waits longer for another copy of the game to let go of the file: for
    // values the player would miss (the records, the saved game).
    void waitPatiently() { wait_ = LockWait::Patient; }
    bool empty() const { return values_.empty() && !refused_; }

    // Writes every value kept, in the game's key (created when missing), in
    // one replacement of the file: true when the file holds them all.
    // Otherwise it holds all of them or none (none after a refused value),
    // and the failure is reported to the store (writeFailures and its
    // listener). The batch is empty afterwards.
    bool commit();

private:
    const CSettingsStore& store_;
    std::vector<std::pair<std::string, HiveValue>> values_;
    bool refused_ = false;
    LockWait wait_ = LockWait::Brief;
};

}  // namespace velmora
