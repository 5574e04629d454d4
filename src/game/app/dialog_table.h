// The table of dialogs: which dialog sits in which slot, and where.
#pragma once

namespace velmora {

// Creates the dialogs in slot order, each with its rectangle.
void createDialogs();
// Deletes every dialog, slot 0 to 14, skipping empty slots.
void deleteDialogs();

}  // namespace velmora
