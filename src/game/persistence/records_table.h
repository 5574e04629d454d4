// The table of the twelve best scores and its rules: insertion in score
// order, and the default entries that top up a short table.
#pragma once

#include <cstdint>

#include "game/common/game_values.h"
#include "game/persistence/settings_store.h"

constexpr int kRecordCount = 12;
constexpr int kRecordNameSize = 64;

struct RecordEntry {
    std::int32_t score = 0;
    char name[kRecordNameSize] = {};  // zero-terminated, at most 63 characters
};

struct RecordsTable {
    std::int32_t count = 0;    // valid entries, 0 to 12
    std::int32_t newest = -1;  // entry added by the last insertion, -1 for none
    RecordEntry entries[kRecordCount];

    // Places (score, name) below every entry of a higher or equal score;
    // true when it entered the table.
    bool insertRecord(std::int32_t score, const char* name);
    // Reads the stored table of game `mode` and fills it up to twelve with
    // the default entries ("Player", 1200, 1100, ...).
    void loadRecords(const velmora::CSettingsStore& store,
                     std::int32_t mode = velmora::modeNumber(velmora::GameMode::HiddenPieces));
    void saveRecords(
        const velmora::CSettingsStore& store,
        std::int32_t mode = velmora::modeNumber(velmora::GameMode::HiddenPieces)) const;
};
