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

// The four games the board plays (stored with a saved game).
enum GameMode : std::int32_t {
    kUntimedMode = 0,       // the bar only fills; no move left ends the game
    kTimedMode = 1,         // the bar starts half full and drains
    kHiddenPiecesMode = 2,  // untimed, with pieces hidden under "?"
    kPowerMode = 3,         // special foods, shuffles, a bar that drains slowly
};

}  // namespace velmora
