/*
 * Turns a game into a fixed byte layout and back, and keeps it as a binary value in the settings
 * store. A write checks the game, encodes it into a local buffer and hands that to a batch to
 * commit; a read queries the value, then decodes and checks it before the caller's game changes.
 * Data is tried before Power Data, so a Power save must also blank Data.
 */
#include "game/board/saved_game.h"

#include <cmath>

#include "game/board/game_board.h"
#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"

using namespace velmora;

namespace {

constexpr char kValueName[] = "Data";
constexpr char kPowerValueName[] = "Power Data";

bool readFrom(GameKey& key, SavedGame& game) {
    std::uint8_t bytes[kPowerGameSize];
    std::uint32_t type = 0;
    std::size_t size = 0;
    if (key.query(kValueName, bytes, kSavedGameSize, &type, &size) == QueryResult::Ok &&
        type == kRegBinary && decodeSavedGame(bytes, size, game)) {
        return true;
    }
    // A cleared Data value holds four bytes and fails the size check in decodeSavedGame, which
    // lets the search go on to here.
    return key.query(kPowerValueName, bytes, sizeof bytes, &type, &size) == QueryResult::Ok &&
           type == kRegBinary && decodePowerGame(bytes, size, game);
}

}  // namespace

void encodeSavedGame(const SavedGame& game, std::uint8_t* bytes) {
    // Each cell takes 8 bytes, so cell 63 starts at 504 and ends just before the mode at 512. A
    // cell's special is not stored here.
    for (int i = 0; i < 64; ++i) {
        std::uint8_t* cell = bytes + 8 * i;
        storeI32(cell, game.cells[i].picture);
        cell[4] = game.cells[i].revealed ? 1 : 0;
        cell[5] = cell[6] = cell[7] = 0;
    }
    storeI32(bytes + 512, game.mode);
    storeI32(bytes + 516, game.state);
    storeI32(bytes + 520, game.score);
    storeI32(bytes + 524, game.timeBar);
    storeF32(bytes + 528, game.hintCooldown);
    storeI32(bytes + 532, game.level);
}

bool resumableSavedGame(const SavedGame& g) {
    for (const SavedGame::Cell& cell : g.cells) {
        if (cell.picture < CPiece::kFirstKind ||
            cell.picture >= CPiece::kFirstKind + CPiece::kKinds) {
            return false;
        }
    }
    // Mode 3 fails here, so Data cannot hold a Power game.
    if (g.mode < 0 || g.mode > 2 || g.state < 0 || g.state > 2) return false;
    if (g.level < 0 || g.level > kMaxSavedLevel) return false;
    if (g.score < 0) return false;  // every other score is one the board can reach
    return std::isfinite(g.hintCooldown);
}

bool storableSavedGame(const SavedGame& g) {
    if (!resumableSavedGame(g)) return false;
    // The level is known to be in range before goalOf is asked.
    const std::int32_t goal = CGameBoard::goalOf(g.level);
    return g.timeBar >= -goal && g.timeBar <= goal;
}

bool decodeSavedGame(const std::uint8_t* bytes, std::size_t size, SavedGame& game) {
    if (size != kSavedGameSize) return false;
    // Decoded into a local, so a refused value leaves the caller's game untouched.
    SavedGame g;
    for (int i = 0; i < 64; ++i) {
        g.cells[i].picture = loadI32(bytes + 8 * i);
        g.cells[i].revealed = bytes[8 * i + 4] != 0;
    }
    g.mode = loadI32(bytes + 512);
    g.state = loadI32(bytes + 516);
    g.score = loadI32(bytes + 520);
    g.timeBar = loadI32(bytes + 524);
    g.hintCooldown = loadF32(bytes + 528);
    g.level = loadI32(bytes + 532);
    if (!resumableSavedGame(g)) return false;
    const std::int32_t goal = CGameBoard::goalOf(g.level);
    // With a goal of 100, say, a stored 130 becomes 100 and -130 becomes -100; the game is kept,
    // not refused.
    if (g.timeBar > goal) g.timeBar = goal;
    if (g.timeBar < -goal) g.timeBar = -goal;
    game = g;
    return true;
}

bool readSavedGame(SavedGame& game, const CSettingsStore& store) {
    return readFrom(*openGameKey(store, true, LockWait::Patient), game);
}

bool savedGameStored(const CSettingsStore& store) {
    SavedGame ignored;
    return readFrom(*openGameKey(store, false, LockWait::Patient), ignored);
}

bool writeSavedGame(const SavedGame& game, StoreBatch& batch) {
    batch.waitPatiently();
    if (!storableSavedGame(game)) {
        batch.refuse();
        return false;
    }
    std::uint8_t bytes[kSavedGameSize];
    encodeSavedGame(game, bytes);
    batch.set(kValueName, kRegBinary, bytes, sizeof bytes);
    return true;
}

bool writeSavedGame(const SavedGame& game, const CSettingsStore& store) {
    StoreBatch batch(store);
    // The result can be dropped here: a refused batch writes nothing, and commit reports the
    // outcome.
    writeSavedGame(game, batch);
    return batch.commit();
}

bool writePowerGame(const SavedGame& game, const CSettingsStore& store) {
    StoreBatch batch(store);
    batch.waitPatiently();
    if (!storablePowerGame(game)) {
        batch.refuse();
    } else {
        std::uint8_t bytes[kPowerGameSize];
        encodePowerGame(game, bytes);
        const std::uint8_t zero[4] = {0, 0, 0, 0};
        // Both values change in one commit, as an older game left in Data would be found first and
        // hide this one.
        batch.set(kValueName, kRegBinary, zero, sizeof zero);
        batch.set(kPowerValueName, kRegBinary, bytes, sizeof bytes);
    }
    return batch.commit();
}

// A mode outside 0 to 3 goes to writeSavedGame, which refuses it.
bool writeGameOfAnyMode(const SavedGame& game, const CSettingsStore& store) {
    return game.mode == modeNumber(GameMode::Power) ? writePowerGame(game, store)
                                                    : writeSavedGame(game, store);
}

// Both values are blanked, since a Power game left behind would still be read.
void clearSavedGameValue(StoreBatch& batch) {
    const std::uint8_t zero[4] = {0, 0, 0, 0};
    batch.set(kValueName, kRegBinary, zero, sizeof zero);
    batch.set(kPowerValueName, kRegBinary, zero, sizeof zero);
    batch.waitPatiently();
}

bool clearSavedGameValue(const CSettingsStore& store) {
    StoreBatch batch(store);
    clearSavedGameValue(batch);
    return batch.commit();
}
