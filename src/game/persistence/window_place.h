// The "Window" value: the framed window's place and size, kept beside the
// options so that the next start opens where the player left it. Sixteen
// bytes: x, y, width and height, each a little-endian 32-bit integer.
// Whether the game runs full screen stays with the options.
#pragma once

#include <cstdint>

#include "game/persistence/settings_store.h"

namespace velmora {

struct WindowPlaceRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const WindowPlaceRecord&) const = default;
};

constexpr std::size_t kWindowPlaceSize = 16;

// False, leaving `record` as it was, when there is no such value (a hive of
// an earlier version), when it is not exactly sixteen bytes, or when its
// size is under 640 by 480 or beyond any display (the file is the user's to
// edit): then the window opens at its usual size in the display's middle.
bool readWindowPlace(WindowPlaceRecord& record, const CSettingsStore& store);
bool writeWindowPlace(const WindowPlaceRecord& record, const CSettingsStore& store);

}  // namespace velmora
