// The stored values on arbitrary bytes: the high-score tables, the mode
// choice, the player's name and the saved game must decode to something
// safe, what the saved game's write accepts must read back unchanged, and
// the same bytes stored in the hive must read back through the store as
// safely. (A board resumed
// from such a game is played by saved_game_play_fuzz.)
#include <string.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "framework/platform/utf8.h"
#include "game/board/saved_game.h"
#include "game/persistence/records_table.h"
#include "game/persistence/byte_order.h"
#include "game/persistence/hive.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/player_name.h"
#include "game/persistence/records_info.h"
#include "scratch_store.h"

namespace {

// Terminated, whole UTF-8 and no control character.
bool printable(const char* name, std::size_t size) {
    const std::size_t length = strnlen(name, size);
    if (length == size || !qf::utf8::isValid(name, length)) return false;
    for (std::size_t i = 0; i < length;) {
        std::uint32_t code = 0;
        i += qf::utf8::next(name, length, i, code);
        if (!qf::utf8::isPrintable(code)) return false;
    }
    return true;
}

// What the records dialog and the insertion rely on.
void checkTable(const RecordsTable& table) {
    if (table.count < 0 || table.count > kRecordCount) std::abort();
    if (table.newest < -1 || table.newest >= table.count) std::abort();
    for (int i = 0; i < table.count; ++i) {
        if (i > 0 && table.entries[i - 1].score < table.entries[i].score) std::abort();
        if (!printable(table.entries[i].name, kRecordNameSize)) std::abort();
    }
}

void checkRecords(const std::uint8_t* data, std::size_t size) {
    RecordsTable table;
    velmora::decodeRecordsInfo(data, size, table);
    checkTable(table);
    const std::int32_t score = size >= 4 ? velmora::loadI32(data) : 0;
    // Names are inserted as the player-name read gives them: printable.
    char name[kRecordNameSize];
    std::memcpy(name, table.entries[0].name, sizeof name);
    name[sizeof name - 1] = '\0';
    velmora::makeNamePrintable(name, sizeof name);
    table.insertRecord(score, name);
    checkTable(table);
}

// The same bytes as stored values, read through the store: a game's end
// loads the table and enters the player's name into it. The hive is made
// in memory and written straight to the file, as a person editing it would;
// the store's own writes are tested for crashes and failures elsewhere.
void checkStoredNameAndRecords(const std::uint8_t* data, std::size_t size) {
    // Anything larger reads as missing, so a small hive covers every case.
    if (size > velmora::kRecordsInfoSize + 1) return;
    constexpr char kKey[] = "Software\\Orvane Studios\\Velmora";
    velmora::Hive hive;
    hive.createKey(kKey);
    const std::vector<std::uint8_t> bytes(data, data + size);
    hive.setValue(kKey, "Records Info", {velmora::kRegBinary, bytes});
    hive.setValue(kKey, "Timed Records", {velmora::kRegBinary, bytes});
    hive.setValue(kKey, "Player Name", {velmora::kRegBinary, bytes});
    hive.setValue(kKey, "Chosen Mode", {velmora::kRegBinary, bytes});
    const std::string text = hive.serialize();
    if (!velmora::parseHive(text).clean) std::abort();
    std::ofstream(scratchStore().hivePath(), std::ios::binary | std::ios::trunc) << text;

    char name[256] = {};
    velmora::readPlayerName(name, sizeof name, scratchStore());
    if (!printable(name, velmora::kPlayerNameSize + 1)) std::abort();
    if (!velmora::isGameMode(velmora::modeNumber(velmora::readModeChoice(scratchStore()))))
        std::abort();
    for (velmora::GameMode mode : {velmora::GameMode::Untimed, velmora::GameMode::Timed}) {
        RecordsTable other;
        other.loadRecords(scratchStore(), velmora::modeNumber(mode));
        if (other.count != kRecordCount) std::abort();
        checkTable(other);
    }
    RecordsTable table;
    table.loadRecords(scratchStore());
    if (table.count != kRecordCount) std::abort();
    checkTable(table);
    const std::int32_t score = size >= 8 ? velmora::loadI32(data + 4) : 0;
    table.insertRecord(score, name);
    checkTable(table);
}

bool same(const SavedGame& a, const SavedGame& b) {
    std::uint8_t x[kSavedGameSize], y[kSavedGameSize];
    encodeSavedGame(a, x);
    encodeSavedGame(b, y);
    return std::memcmp(x, y, sizeof x) == 0;
}

void checkSavedGame(const std::uint8_t* data, std::size_t size) {
    SavedGame game;
    if (decodeSavedGame(data, size, game)) {
        // The board saves again what it resumed, and it reads back the same.
        std::uint8_t again[kSavedGameSize];
        encodeSavedGame(game, again);
        SavedGame back;
        if (!storableSavedGame(game) || !decodeSavedGame(again, sizeof again, back) ||
            !same(back, game)) {
            std::abort();
        }
    }
    if (size < kSavedGameSize) return;
    // Any fields at all, as the board might hold them: the write accepts
    // exactly those that read back unchanged.
    SavedGame held;
    for (int i = 0; i < 64; ++i) {
        held.cells[i].picture = velmora::loadI32(data + 8 * i);
        held.cells[i].revealed = data[8 * i + 4] & 1;
    }
    held.mode = velmora::loadI32(data + 512);
    held.state = velmora::loadI32(data + 516);
    held.score = velmora::loadI32(data + 520);
    held.timeBar = velmora::loadI32(data + 524);
    held.hintCooldown = velmora::loadF32(data + 528);
    held.level = velmora::loadI32(data + 532);
    std::uint8_t stored[kSavedGameSize];
    encodeSavedGame(held, stored);
    SavedGame back;
    const bool readsBack = decodeSavedGame(stored, sizeof stored, back) && same(back, held);
    if (storableSavedGame(held) != readsBack) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!data) return 0;
    checkRecords(data, size);
    checkStoredNameAndRecords(data, size);
    checkSavedGame(data, size);
    return 0;
}
