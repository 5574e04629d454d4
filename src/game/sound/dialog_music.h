// Where dialog switching hands over to the music: after every switch the
// music follows the slot now open and the one open before (-1: none).
// Silent until the sound side installs its follower.
#pragma once

#include <cstdint>
#include <functional>

namespace velmora {

using DialogMusicFollower = std::function<void(std::int32_t newSlot, std::int32_t previousSlot)>;

// Null restores the silent default.
void setDialogMusicFollower(DialogMusicFollower follower);
void followDialogMusic(std::int32_t newSlot, std::int32_t previousSlot);

}  // namespace velmora
