/*
 * Keeps one replaceable callback and passes reported dialog switches to it, doing nothing while
 * none is installed.
 */
#include "game/sound/dialog_music.h"

namespace velmora {

namespace {
DialogMusicFollower follower = nullptr;
}  // namespace

void setDialogMusicFollower(DialogMusicFollower f) { follower = f; }

void followDialogMusic(std::int32_t newSlot, std::int32_t previousSlot) {
    if (follower) follower(newSlot, previousSlot);
}

}  // namespace velmora
