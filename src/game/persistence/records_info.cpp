#include "game/persistence/records_info.h"

#include <cstring>

#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"

namespace velmora {

namespace {

constexpr std::size_t kEntrySize = 4 + kRecordNameSize;

}  // namespace

void encodeRecordsInfo(const RecordsTable& table, std::uint8_t* bytes) {
    storeI32(bytes, table.count);
    storeI32(bytes + 4, table.newest);
    for (int i = 0; i < kRecordCount; ++i) {
        std::uint8_t* entry = bytes + 8 + kEntrySize * i;
        storeI32(entry, table.entries[i].score);
        std::memcpy(entry + 4, table.entries[i].name, kRecordNameSize);
    }
}

void decodeRecordsInfo(const std::uint8_t* stored, std::size_t size, RecordsTable& table) {
    // A short value overwrites only the bytes it has, as a registry read does.
    std::uint8_t bytes[kRecordsInfoSize];
    encodeRecordsInfo(table, bytes);
    std::memcpy(bytes, stored, size < sizeof bytes ? size : sizeof bytes);
    table.count = loadI32(bytes);
    table.newest = loadI32(bytes + 4);
    for (int i = 0; i < kRecordCount; ++i) {
        const std::uint8_t* entry = bytes + 8 + kEntrySize * i;
        table.entries[i].score = loadI32(entry);
        std::memcpy(table.entries[i].name, entry + 4, kRecordNameSize);
    }
    if (table.count < 0) table.count = 0;
    if (table.count > kRecordCount) table.count = kRecordCount;
    if (table.newest < -1 || table.newest >= table.count) table.newest = -1;
}

bool readRecordsInfo(RecordsTable& table, const CSettingsStore& store) {
    std::uint8_t bytes[kRecordsInfoSize];
    std::size_t size = 0;
    if (openGameKey(store)->query("Records Info", bytes, sizeof bytes, nullptr, &size) !=
        QueryResult::Ok) {
        return false;
    }
    decodeRecordsInfo(bytes, size, table);
    return true;
}

bool writeRecordsInfo(const RecordsTable& table, const CSettingsStore& store) {
    std::uint8_t bytes[kRecordsInfoSize];
    encodeRecordsInfo(table, bytes);
    return openGameKey(store)->set("Records Info", kRegBinary, bytes, sizeof bytes);
}

}  // namespace velmora
