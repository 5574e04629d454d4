#include "game/persistence/store_batch.h"

#include "game/persistence/game_key.h"

namespace velmora {

StoreBatch::StoreBatch(const CSettingsStore& store) : store_(store) {}

void StoreBatch::set(const char* name, std::uint32_t type, const void* data, std::size_t size) {
    HiveValue value;
    value.type = type;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    value.data.assign(bytes, bytes + size);
    for (auto& kept : values_) {
        if (kept.first == name) {
            kept.second = std::move(value);
            return;
        }
    }
    values_.emplace_back(name, std::move(value));
}

bool StoreBatch::commit() {
    bool ok = !refused_;
    if (ok && !values_.empty()) {
        // The key, and with it the file's lock, is let go before the failure
        // is told, so that a listener may use the store.
        GameKey key(store_, true, wait_, true);
        for (const auto& [name, value] : values_) {
            ok = ok && key.stage(name.c_str(), value.type, value.data.data(), value.data.size());
        }
        ok = ok && key.commit();
    }
    values_.clear();
    refused_ = false;
    wait_ = LockWait::Brief;
    if (!ok) store_.reportWriteFailure();
    return ok;
}

}  // namespace velmora
