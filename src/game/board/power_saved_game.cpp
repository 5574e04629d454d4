// The Power game's saved game: "Data"'s bytes with mode 3, then the specials.
#include "game/board/power_rules.h"
#include "game/board/saved_game.h"
#include "game/common/game_values.h"
#include "game/persistence/byte_order.h"

namespace {

constexpr std::size_t kModeOffset = 512;

// The specials run from 0 to 4 without gaps, so a range test is enough; a stored byte of 200 reads
// back as -56 and fails.
bool validSpecials(const SavedGame& game) {
    for (const SavedGame::Cell& cell : game.cells)
        if (cell.special < power::kPlain || cell.special > power::kBurst) return false;
    return true;
}

// The game as "Data" would hold it, which the common checks then judge.
SavedGame asCommonGame(const SavedGame& game) {
    SavedGame common = game;
    common.mode = velmora::modeNumber(velmora::GameMode::Untimed);
    return common;
}

}  // namespace

// Needs room for 64 bytes beyond kSavedGameSize: one special per cell, in cell order.
void encodePowerGame(const SavedGame& game, std::uint8_t* bytes) {
    encodeSavedGame(game, bytes);
    for (int i = 0; i < 64; ++i)
        bytes[kSavedGameSize + i] = static_cast<std::uint8_t>(game.cells[i].special);
}

bool storablePowerGame(const SavedGame& game) {
    return game.mode == velmora::modeNumber(velmora::GameMode::Power) && validSpecials(game) &&
           storableSavedGame(asCommonGame(game));
}

bool decodePowerGame(const std::uint8_t* bytes, std::size_t size, SavedGame& game) {
    // The size is tested first, so the mode is not read from a buffer of the wrong length.
    if (size != kPowerGameSize ||
        velmora::loadI32(bytes + kModeOffset) != velmora::modeNumber(velmora::GameMode::Power))
        return false;
    // The mode is patched in a copy, leaving the caller's bytes as they were; g gets the Power
    // mode back after decoding.
    std::uint8_t common[kSavedGameSize];
    std::copy(bytes, bytes + kSavedGameSize, common);
    velmora::storeI32(common + kModeOffset, velmora::modeNumber(velmora::GameMode::Untimed));
    SavedGame g;
    if (!decodeSavedGame(common, sizeof common, g)) return false;
    g.mode = velmora::modeNumber(velmora::GameMode::Power);
    for (int i = 0; i < 64; ++i)
        g.cells[i].special = static_cast<std::int8_t>(bytes[kSavedGameSize + i]);
    if (!validSpecials(g)) return false;
    // Assigned only once the checks have passed, so a failed decode leaves the caller's game
    // unchanged.
    game = g;
    return true;
}
