/*
 * Keeps the table in score order through insertRecord, which loadRecords also uses to add the
 * default entries.
 */
#include "game/persistence/records_table.h"

#include <cstring>

#include "game/persistence/records_info.h"

bool RecordsTable::insertRecord(std::int32_t score, const char* name) {
    int j = 0;
    while (j < count && entries[j].score >= score) ++j;
    // Cleared before the return, so a score too low for a full table leaves no entry marked.
    newest = -1;
    if (j >= kRecordCount) return false;
    // Shifts from the end so that nothing is overwritten before it is copied; a full table loses
    // its last entry.
    for (int i = kRecordCount - 1; i > j; --i) entries[i] = entries[i - 1];
    RecordEntry& entry = entries[j];
    entry = RecordEntry{};
    entry.score = score;
    if (name) std::memcpy(entry.name, name, strnlen(name, kRecordNameSize - 1));
    if (count < kRecordCount) ++count;
    newest = j;
    return true;
}

void RecordsTable::loadRecords(const velmora::CSettingsStore& store, std::int32_t mode) {
    if (!velmora::readRecordsInfo(*this, store, mode)) count = 0;
    if (count >= kRecordCount) return;
    // Ends because insertion cannot fail below twelve entries.
    for (std::int32_t score = 1200; count < kRecordCount; score -= 100) {
        insertRecord(score, "Player");
    }
    newest = -1;
}

void RecordsTable::saveRecords(const velmora::CSettingsStore& store, std::int32_t mode) const {
    velmora::writeRecordsInfo(*this, store, mode);
}
