/*
 * Stores each mode's score table under its own value name. Writing encodes the table as it stands;
 * reading lays the stored bytes over the caller's table and then repairs count, newest, names and
 * order, so whatever the file held, the valid entries can be indexed and displayed.
 */
#include "game/persistence/records_info.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"
#include "game/persistence/player_name.h"

namespace velmora {

namespace {

// A score and a name take 68 bytes; twelve of them after the 8 bytes of count and newest make the
// 824 of kRecordsInfoSize.
constexpr std::size_t kEntrySize = 4 + kRecordNameSize;

// The dialog stops at the first score below 1 and insertion assumes the
// order, so an edited table out of order would hide or misplace entries.
// Stable, so equal scores keep the order that insertion gave them.
void sortByScore(RecordsTable& table) {
    // Positions are sorted, not entries, so newest can be traced to its new place: scores 100,
    // 300, 200 give the order 1, 2, 0, and a newest of 0 becomes 2. The count must already be
    // within 0..12, as it bounds these arrays.
    int order[kRecordCount];
    std::iota(order, order + table.count, 0);
    std::stable_sort(order, order + table.count, [&table](int a, int b) {
        return table.entries[a].score > table.entries[b].score;
    });
    RecordEntry sorted[kRecordCount];
    std::int32_t newest = -1;
    for (int i = 0; i < table.count; ++i) {
        sorted[i] = table.entries[order[i]];
        if (order[i] == table.newest) newest = i;
    }
    std::copy(sorted, sorted + table.count, table.entries);
    table.newest = newest;
}

}  // namespace

const char* recordsValueName(std::int32_t mode) {
    switch (modeOfNumber(mode)) {
        case GameMode::Untimed:
            return "Relaxed Records";
        case GameMode::Timed:
            return "Timed Records";
        case GameMode::Power:
            return "Power Records";
        // The hidden-piece mode has no case of its own and gets its name here.
        default:
            return "Records Info";
    }
}

void encodeRecordsInfo(const RecordsTable& table, std::uint8_t* bytes) {
    storeI32(bytes, table.count);
    storeI32(bytes + 4, table.newest);
    // Entries past the count are written too, so the value's size is fixed.
    for (int i = 0; i < kRecordCount; ++i) {
        std::uint8_t* entry = bytes + 8 + kEntrySize * i;
        storeI32(entry, table.entries[i].score);
        std::memcpy(entry + 4, table.entries[i].name, kRecordNameSize);
    }
}

void decodeRecordsInfo(const std::uint8_t* stored, std::size_t size, RecordsTable& table) {
    // A short value overwrites only the bytes it has, as a registry read does.
    std::uint8_t bytes[kRecordsInfoSize];
    // The table's own bytes fill the buffer first: a stored value of 76 bytes then replaces count,
    // newest and the first entry, and the other eleven stay.
    encodeRecordsInfo(table, bytes);
    std::memcpy(bytes, stored, size < sizeof bytes ? size : sizeof bytes);
    table.count = loadI32(bytes);
    table.newest = loadI32(bytes + 4);
    for (int i = 0; i < kRecordCount; ++i) {
        const std::uint8_t* entry = bytes + 8 + kEntrySize * i;
        table.entries[i].score = loadI32(entry);
        std::memcpy(table.entries[i].name, entry + 4, kRecordNameSize);
    }
    // The count is clamped before newest is checked against it and before it bounds the loop and
    // the sort.
    if (table.count < 0) table.count = 0;
    if (table.count > kRecordCount) table.count = kRecordCount;
    if (table.newest < -1 || table.newest >= table.count) table.newest = -1;
    for (int i = 0; i < table.count; ++i) {
        char* name = table.entries[i].name;
        // Stored bytes may fill all 64 places, so the terminator is forced before the name is used
        // as text.
        name[kRecordNameSize - 1] = '\0';
        makeNamePrintable(name, kRecordNameSize);
    }
    sortByScore(table);
}

bool readRecordsInfo(RecordsTable& table, const CSettingsStore& store, std::int32_t mode) {
    std::uint8_t bytes[kRecordsInfoSize];
    std::uint32_t type = 0;
    std::size_t size = 0;
    // A value of another type (text, say) is no table, however its bytes read.
    if (openGameKey(store, true, LockWait::Patient)
                ->query(recordsValueName(mode), bytes, sizeof bytes, &type, &size) !=
            QueryResult::Ok ||
        type != kRegBinary) {
        // The table is untouched on this path, so what the caller put there remains.
        return false;
    }
    decodeRecordsInfo(bytes, size, table);
    return true;
}

void writeRecordsInfo(const RecordsTable& table, StoreBatch& batch, std::int32_t mode) {
    std::uint8_t bytes[kRecordsInfoSize];
    encodeRecordsInfo(table, bytes);
    batch.set(recordsValueName(mode), kRegBinary, bytes, sizeof bytes);
    // The longer wait applies to the batch as a whole, including values others put in it.
    batch.waitPatiently();
}

bool writeRecordsInfo(const RecordsTable& table, const CSettingsStore& store, std::int32_t mode) {
    StoreBatch batch(store);
    writeRecordsInfo(table, batch, mode);
    return batch.commit();
}

}  // namespace velmora
