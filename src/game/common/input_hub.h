// What the play screen, the dialogs and the game's input router share: who
// moved last, the pointer or the keys (keyboard and gamepad alike), where
// the screens hand their key messages and pointer positions, and the pause
// a key asked for. The router sits above the screens, so they reach it
// only through the routes it installs here.
#pragma once

#include <cstdint>
#include <functional>

namespace velmora {

// The board's cursor and the dialogs' focus ring show only while the keys
// own the input, so a mouse player sees the game as it has always looked.
bool keysOwnInput();
void setKeysOwnInput(bool keys);

using KeyRoute = std::function<void(std::uint32_t key, std::int32_t lParam)>;
using PointerRoute = std::function<void(int x, int y)>;
// Until set (or with null), the messages go nowhere.
void setInputRoutes(KeyRoute keyDown, KeyRoute keyUp, PointerRoute pointer);
bool hasInputRoutes();
void routeKeyDown(std::uint32_t key, std::int32_t lParam);
void routeKeyUp(std::uint32_t key, std::int32_t lParam);
// The pointer is at (x, y) in the picture.
void routePointer(int x, int y);

// Time stands still and the music waits while play is paused.
bool playPaused();
void setPlayPaused(bool paused);

}  // namespace velmora
