// The game's key "Software\Orvane Studios\Velmora" in the per-user store and
// the registry-style value operations on it. Each use opens the key, does
// its value operations and closes it again, which releases the store's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/persistence/hive_session.h"
#include "game/persistence/settings_store.h"

namespace velmora {

enum class QueryResult {
    Ok,
    Missing,   // no such value
    TooLarge,  // the stored value is larger than the room given; nothing copied
    NoKey,     // the key could be neither opened nor created
};

class GameKey {
public:
    // A path that is created is written at once, so that reads leave it
    // behind too; with `createWithValues`, only with the first commit, so
    // that a first write is one replacement of the file.
    GameKey(const CSettingsStore& store, bool create, LockWait wait = LockWait::Brief,
            bool createWithValues = false);

    // False when the key could be neither opened nor (with create) created.
    bool isOpen() const { return open_; }

    // Copies at most `room` bytes of the value into `buffer`, which keeps its
    // other bytes; `type` and `size` (when given) receive the stored type and
    // length on success.
    QueryResult query(const char* name, void* buffer, std::size_t room,
                      std::uint32_t* type = nullptr, std::size_t* size = nullptr) const;
    // Replaces the whole value in memory; false when the key is not open or
    // the value is beyond what the store holds (see hive.h).
    bool stage(const char* name, std::uint32_t type, const void* data, std::size_t size);
    // Writes every staged value in one replacement of the file; true when
    // the hive on disk now holds them.
    bool commit();
    // stage and commit.
    bool set(const char* name, std::uint32_t type, const void* data, std::size_t size);

private:
    HiveSession session_;
    bool open_ = false;
};

// Opens the game's key, creating the path when it is missing (and `create`
// is set). Never null.
std::unique_ptr<GameKey> openGameKey(const CSettingsStore& store, bool create = true,
                                     LockWait wait = LockWait::Brief);

}  // namespace velmora
