// What the play screen, the dialogs and the game's input router share: who
// moved last, the pointer or the keys (keyboard and gamepad alike), where
// the screens hand their key messages and pointer positions, and the pause
// a key asked for. The router sits above the screens, so they reach it
// only through the routes it installs here. One hub belongs to each game
// (its GameContext).
#pragma once

#include <cstdint>
#include <functional>

namespace velmora {

using KeyRoute = std::function<void(std::uint32_t key, std::int32_t lParam)>;
using PointerRoute = std::function<void(int x, int y)>;

class CInputHub {
public:
    // The board's cursor and the dialogs' focus ring show only while the
    // keys own the input, so a mouse player sees the game as it has always
    // looked.
    bool keysOwnInput() const { return keysOwn_; }
    void setKeysOwnInput(bool keys) { keysOwn_ = keys; }

    // Until set (or with null), the messages go nowhere.
    void setInputRoutes(KeyRoute keyDown, KeyRoute keyUp, PointerRoute pointer);
    bool hasInputRoutes() const { return keyDown_ != nullptr; }
    void routeKeyDown(std::uint32_t key, std::int32_t lParam) const;
    void routeKeyUp(std::uint32_t key, std::int32_t lParam) const;
    // The pointer is at (x, y) in the picture.
    void routePointer(int x, int y) const;

    // Time stands still and the music waits while play is paused.
    bool playPaused() const { return paused_; }
    void setPlayPaused(bool paused) { paused_ = paused; }

private:
    bool keysOwn_ = false;
    bool paused_ = false;
    KeyRoute keyDown_;
    KeyRoute keyUp_;
    PointerRoute pointer_;
};

}  // namespace velmora
