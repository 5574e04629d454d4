/*
 * Opens one fixed key in the settings hive and reads or writes its values. The constructor starts
 * the session and walks the path; if either fails, open_ stays false and later queries, stages and
 * commits are refused. stage changes only the hive in memory, and commit has the session write it,
 * so several values can share one write.
 */
#include "game/persistence/game_key.h"

#include <cstring>
#include <string>

namespace velmora {

namespace {

// Both constants must name the same path: the constructor opens the levels of the first, while
// query and stage use the second.
constexpr const char* kPath[] = {"Software", "Orvane Studios", "Velmora"};
constexpr char kGamePath[] = "Software\\Orvane Studios\\Velmora";

}  // namespace

GameKey::GameKey(const CSettingsStore& store, bool create, LockWait wait, bool createWithValues)
    : session_(store, create, wait) {
    if (!session_.usable()) return;
    // Each level is opened, and created when that fails, as the registry
    // would be walked; creating writes the new path to disk.
    Hive& hive = session_.hive();
    std::string path;
    bool created = false;
    for (const char* name : kPath) {
        if (!path.empty()) path += '\\';
        path += name;
        if (hive.hasKey(path)) continue;
        if (!create || !hive.createKey(path)) return;
        created = true;
    }
    // A path that was already there needs no write. A new one counts as open only if it could be
    // written, unless that write is left to the first commit.
    open_ = !created || createWithValues || session_.commit();
}

QueryResult GameKey::query(const char* name, void* buffer, std::size_t room, std::uint32_t* type,
                           std::size_t* size) const {
    if (!open_) return QueryResult::NoKey;
    const HiveValue* value = session_.hive().value(kGamePath, name);
    if (!value) return QueryResult::Missing;
    // Tested before anything is copied, so the buffer, type and size stay untouched; a value of
    // exactly `room` bytes still fits.
    if (value->data.size() > room) return QueryResult::TooLarge;
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!value->data.empty()) std::memcpy(buffer, value->data.data(), value->data.size());
    if (type) *type = value->type;
    if (size) *size = value->data.size();
    return QueryResult::Ok;
}

bool GameKey::stage(const char* name, std::uint32_t type, const void* data, std::size_t size) {
    if (!open_) return false;
    HiveValue value;
    value.type = type;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    value.data.assign(bytes, bytes + size);
    return session_.hive().setValue(kGamePath, name, std::move(value));
}

bool GameKey::commit() { return open_ && session_.commit(); }

bool GameKey::set(const char* name, std::uint32_t type, const void* data, std::size_t size) {
    return stage(name, type, data, size) && commit();
}

std::unique_ptr<GameKey> openGameKey(const CSettingsStore& store, bool create, LockWait wait) {
    return std::make_unique<GameKey>(store, create, wait);
}

}  // namespace velmora
