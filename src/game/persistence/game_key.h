// The game's key "Software\Orvane Studios\Velmora" in the per-user store and
// the registry-style value operations on it. Each use opens the key, does
// one value operation and closes it again, which releases the store's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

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
    GameKey(const CSettingsStore& store, bool create);

    // False when the key could be neither opened nor (with create) created.
    bool isOpen() const { return open_; }

    // Copies at most `room` bytes of the value into `buffer`, which keeps its
    // other bytes; `type` and `size` (when given) receive the stored type and
    // length on success.
    QueryResult query(const char* name, void* buffer, std::size_t room,
                      std::uint32_t* type = nullptr, std::size_t* size = nullptr) const;
    // Replaces the whole value; true when the hive on disk now holds it.
    bool set(const char* name, std::uint32_t type, const void* data, std::size_t size);

private:
    HiveSession session_;
    bool open_ = false;
};

// Opens the game's key, creating the path when it is missing (and `create`
// is set). Never null.
std::unique_ptr<GameKey> openGameKey(const CSettingsStore& store = settingsStore(),
                                     bool create = true);

}  // namespace velmora
