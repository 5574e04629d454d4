// The table of dialogs: which dialog sits in which slot, and where.
#pragma once

namespace velmora {

struct GameContext;

// Creates the dialogs in slot order, each with its rectangle, shown in the
// window of `context`.
void createDialogs(GameContext& context);
// Deletes every dialog of `context`, slot 0 to 14, skipping empty slots.
void deleteDialogs(GameContext& context);

}  // namespace velmora
