// The "Chosen Mode" value: the game the player picked last, offered first
// the next time; 4 bytes, a signed little-endian mode number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/common/game_values.h"
#include "game/persistence/settings_store.h"

namespace velmora {

constexpr std::size_t kModeChoiceSize = 4;
// Offered to a newcomer: the relaxed game, not the hidden-piece one.
constexpr GameMode kDefaultModeChoice = GameMode::Untimed;
// What New Game always played before there was a choice: its table is the
// one a settings file from then holds.
constexpr GameMode kFirstGameMode = GameMode::HiddenPieces;

// A stored number that names one of the modes.
bool isGameMode(std::int32_t mode);

// The stored choice; `fallback` when it is missing, not 4 bytes of binary
// data, or no mode the board plays.
GameMode readModeChoice(const CSettingsStore& store, GameMode fallback = kDefaultModeChoice);
// False when `mode` is no mode (nothing is written) or the write failed.
bool writeModeChoice(GameMode mode, const CSettingsStore& store);

}  // namespace velmora
