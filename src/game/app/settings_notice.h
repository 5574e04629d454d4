// Tells the player, once a run, when the settings could not be stored (a
// read-only home, a full disk); the game plays on.
#pragma once

namespace velmora {

// Starts and stops listening to the game's settings store.
void watchSettingsWrites();
void stopWatchingSettingsWrites();

// Called once a frame on the main thread: opens the notice after a failed
// write, unless it was shown in this run already.
void showSettingsNoticeIfDue();

}  // namespace velmora
