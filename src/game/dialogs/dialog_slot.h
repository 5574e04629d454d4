// The slots of the dialog table: every call that opens a dialog names the
// one it means.
#pragma once

#include <cstdint>

namespace velmora {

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
    kNoMovesSlot = 10,
    kTimeOverSlot = 11,
    kRestartSlot = 12,
};

constexpr int kDialogSlotCount = 15;

}  // namespace velmora
