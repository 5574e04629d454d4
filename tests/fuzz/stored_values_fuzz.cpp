// The stored values on arbitrary bytes: the high-score table, the player's
// name and the saved game must decode to something safe, and a board resumed
// from any game the decoder accepts must play on without fault.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/dialogs/records_table.h"
#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"
#include "game/persistence/player_name.h"
#include "game/persistence/records_info.h"
#include "game/persistence/settings_store.h"

namespace {

std::string g_folder;

const velmora::CSettingsStore& scratchStore() {
    static velmora::CSettingsStore* store = [] {
        // Memory-backed when possible: every input writes and flushes a hive.
        std::error_code none;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", none)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "velmora-fuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        g_folder = made ? made : "";
        std::atexit([] {
            std::error_code ignored;
            if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ignored);
        });
        return new velmora::CSettingsStore(g_folder);
    }();
    return *store;
}

bool printable(const char* name, std::size_t size) {
    const std::size_t length = strnlen(name, size);
    if (length == size) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 32 || c > 126) return false;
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

// The same bytes as stored values, through the store: a game's end loads
// the table and enters the player's name into it.
void checkStoredNameAndRecords(const std::uint8_t* data, std::size_t size) {
    // Anything larger reads as missing, so a small hive covers every case.
    if (size > velmora::kRecordsInfoSize + 1) return;
    // One statement each: a key holds the store's lock until it is gone.
    if (!velmora::openGameKey(scratchStore())->set("Records Info", velmora::kRegBinary, data, size)) return;
    if (!velmora::openGameKey(scratchStore())->set("Player Name", velmora::kRegBinary, data, size)) return;
    char name[256] = {};
    velmora::readPlayerName(name, sizeof name, scratchStore());
    if (!printable(name, velmora::kPlayerNameSize + 1)) std::abort();
    RecordsTable table;
    table.loadRecords(scratchStore());
    if (table.count != kRecordCount) std::abort();
    checkTable(table);
    const std::int32_t score = size >= 8 ? velmora::loadI32(data + 4) : 0;
    table.insertRecord(score, name);
    checkTable(table);
}

void checkSavedGame(const std::uint8_t* data, std::size_t size) {
    SavedGame game;
    if (!decodeSavedGame(data, size, game)) return;
    std::uint8_t again[kSavedGameSize];
    encodeSavedGame(game, again);
    SavedGame back;
    if (!decodeSavedGame(again, sizeof again, back) || back.score != game.score ||
        back.timeBar != game.timeBar || back.level != game.level) {
        std::abort();
    }
}

// Any bytes made into an acceptable game, then played for a while with
// presses taken from the bytes.
void playFrom(const std::uint8_t* data, std::size_t size) {
    if (size < kSavedGameSize) return;
    std::uint8_t bytes[kSavedGameSize];
    std::memcpy(bytes, data, sizeof bytes);
    for (int i = 0; i < 64; ++i) velmora::storeI32(bytes + 8 * i, 119 + bytes[8 * i] % 12);
    velmora::storeI32(bytes + 512, static_cast<std::int32_t>(bytes[512] % 3));
    velmora::storeI32(bytes + 516, static_cast<std::int32_t>(bytes[516] % 3));
    velmora::storeI32(bytes + 520, static_cast<std::int32_t>(velmora::loadU32(bytes + 520) % (kMaxSavedScore + 1u)));
    velmora::storeI32(bytes + 532, static_cast<std::int32_t>(velmora::loadU32(bytes + 532) % (kMaxSavedLevel + 1u)));
    if (!std::isfinite(velmora::loadF32(bytes + 528))) velmora::storeF32(bytes + 528, 0.0f);
    SavedGame game;
    if (!decodeSavedGame(bytes, sizeof bytes, game)) std::abort();
    if (!writeSavedGame(game, scratchStore())) return;

    CGameBoard board(nullptr, &scratchStore());
    board.continueSavedGame();
    const std::uint8_t* presses = data + kSavedGameSize;
    const std::size_t count = (size - kSavedGameSize) / 2;
    for (int frame = 0; frame < 240; ++frame) {
        board.update(16.0f);
        if (static_cast<std::size_t>(frame) < count) {
            board.click(184 + presses[2 * frame] * 432 / 256, 7 + presses[2 * frame + 1] * 432 / 256);
        }
        if (frame == 120) board.giveHint();
        if (board.state() == CGameBoard::GameOver) board.startGameOverFall();
    }
    if (board.score() < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!data) return 0;
    checkRecords(data, size);
    checkStoredNameAndRecords(data, size);
    checkSavedGame(data, size);
    playFrom(data, size);
    return 0;
}
