// The game's own numbers by name: which dialog a call opens, which sound a
// rule plays and which game is played. The board, the screen, the dialogs
// and the sound all speak of them.
#pragma once

#include <cstdint>

namespace velmora {

// The slots of the dialog table.
enum DialogSlot : std::int32_t {
    kNoDialog = -1,  // closes the open dialog: back to the game
    kMainMenuSlot = 0,
    kOptionsSlot = 1,
    kHelpSlot = 2,
    kRecordsSlot = 3,
    kNameEntrySlot = 4,
    kNoticeSlot = 5,  // a short notice over whatever was open
    kExitSlot = 6,
    kCreditsSlot = 7,
    kModeSlot = 8,  // the choice of the game before a new one
    kNoMovesSlot = 10,
    kTimeOverSlot = 11,
    kRestartSlot = 12,
    kPauseSlot = 13,  // the paused game, over its hidden board
};

constexpr int kDialogSlotCount = 15;

// The five sound effects.
enum SoundSlot : std::int32_t {
    kSoundAdjust = 0,  // the sound volume slider is let go
    kSoundEat = 1,     // a pass of the rules eats pieces
    kSoundLevelComplete = 2,
    kSoundLevelBegin = 3,  // a game starts or restarts, a level is dealt
    kSoundClick = 4,       // a button is pressed
};

// The four games the board plays. Each is kept by its number (with a saved
// game, its records and statistics, the choice for the next game).
enum class GameMode : std::int32_t {
    Untimed = 0,       // the bar only fills; no move left ends the game
    Timed = 1,         // the bar starts half full and drains
    HiddenPieces = 2,  // untimed, with pieces hidden under "?"
    Power = 3,         // special foods, shuffles, a bar that drains slowly
};

constexpr int kGameModeCount = 4;

// The mode's number, as stored and as the tables by mode count; and back,
// for a number already known to be a mode (isGameMode).
constexpr std::int32_t modeNumber(GameMode mode) { return static_cast<std::int32_t>(mode); }
constexpr GameMode modeOfNumber(std::int32_t number) { return static_cast<GameMode>(number); }

}  // namespace velmora
