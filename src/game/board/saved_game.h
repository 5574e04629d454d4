// The unfinished game as stored in the "Data" value: 536 little-endian bytes
// of 64 pieces (picture, revealed flag), then mode, state, score, time bar,
// hint cooldown and level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "game/common/picture_numbers.h"
#include "game/persistence/settings_store.h"
#include "game/persistence/store_batch.h"

struct SavedGame {
    struct Cell {
        std::int32_t picture = velmora::picture::kFirstFood;  // one of the twelve foods
        bool revealed = true;
        // The Power game's special (power::Special); a rainbow keeps the
        // picture of a kind in play, which it does not show.
        std::int8_t special = 0;
    };
    Cell cells[64];
    // The mode and the state as stored, by their numbers (modeNumber,
    // stateNumber); the board converts them as it saves and resumes.
    std::int32_t mode = 0;   // 0 to 2 in "Data", 3 in "Power Data"
    std::int32_t state = 0;  // 0 to 2: a game lost or over is never saved
    std::int32_t score = 0;
    std::int32_t timeBar = 0;
    float hintCooldown = 0.0f;
    std::int32_t level = 0;
};

constexpr std::size_t kSavedGameSize = 536;
// Beyond any level a game reaches; keeps the score arithmetic in range.
constexpr std::int32_t kMaxSavedLevel = 1000000;
// The score stops here: the board saturates at it, and the writer and the
// reader of the saved game take every score up to it.
constexpr std::int32_t kMaxScore = std::numeric_limits<std::int32_t>::max();

// A game the board can resume: every picture one of the twelve foods, the mode,
// state, level and score within range, and a finite hint cooldown. The
// reader refuses anything else.
bool resumableSavedGame(const SavedGame& game);
// A game that reads back exactly as it is: resumable, with a time bar
// within the level's goal either way (the reader would cut it).
bool storableSavedGame(const SavedGame& game);

void encodeSavedGame(const SavedGame& game, std::uint8_t* bytes);
// False when the bytes are not a game the board can resume: the wrong size
// or not resumable. A time bar beyond the level's goal is brought back
// within it.
bool decodeSavedGame(const std::uint8_t* bytes, std::size_t size, SavedGame& game);

// The Power game in its own value, "Power Data", so that "Data" keeps its
// layout: the 536 bytes as "Data" has them with mode 3, then each cell's
// special, one byte each (0 to 4), 600 bytes in all.
constexpr std::size_t kPowerGameSize = 600;
void encodePowerGame(const SavedGame& game, std::uint8_t* bytes);
// False unless the bytes are a resumable Power game.
bool decodePowerGame(const std::uint8_t* bytes, std::size_t size, SavedGame& game);
// A Power game that reads back exactly as it is.
bool storablePowerGame(const SavedGame& game);

// Reads "Data": true only for a binary value of exactly 536 valid bytes;
// without one, "Power Data" with a valid Power game.
bool readSavedGame(SavedGame& game, const velmora::CSettingsStore& store);
// As readSavedGame, without creating the key path.
bool savedGameStored(const velmora::CSettingsStore& store);
// Writes only a storable game, so that what is written always comes back;
// false, with nothing written, for any other. The reads and writes of the
// saved game wait patiently for another copy of the game to let go of the
// file.
bool writeSavedGame(const SavedGame& game, const velmora::CSettingsStore& store);
// Keeps the game in `batch`; a game that is not storable is refused, and
// the batch then writes nothing.
bool writeSavedGame(const SavedGame& game, velmora::StoreBatch& batch);
// Writes a storable Power game to "Power Data" and clears "Data" in the
// same write; false, with nothing written, for any other game.
bool writePowerGame(const SavedGame& game, const velmora::CSettingsStore& store);
// The game where its mode keeps it: a Power game as writePowerGame, any
// other as writeSavedGame.
bool writeGameOfAnyMode(const SavedGame& game, const velmora::CSettingsStore& store);
// Replaces "Data" and "Power Data" with four zero bytes, which no longer
// count as a game.
bool clearSavedGameValue(const velmora::CSettingsStore& store);
void clearSavedGameValue(velmora::StoreBatch& batch);
