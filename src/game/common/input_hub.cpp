/*
 * Keeps the shared input state in one object, built on first use, and forwards key and pointer
 * messages through plain function pointers. Each forwarder tests its own pointer, so routes may be
 * installed late, replaced or removed.
 */
#include "game/common/input_hub.h"

namespace velmora {

namespace {

struct Hub {
    bool keysOwn = false;
    bool paused = false;
    KeyRoute keyDown = nullptr;
    KeyRoute keyUp = nullptr;
    PointerRoute pointer = nullptr;
};

Hub& hub() {
    static Hub h;
    return h;
}

}  // namespace

bool keysOwnInput() { return hub().keysOwn; }

void setKeysOwnInput(bool keys) { hub().keysOwn = keys; }

void setInputRoutes(KeyRoute keyDown, KeyRoute keyUp, PointerRoute pointer) {
    Hub& h = hub();
    h.keyDown = keyDown;
    h.keyUp = keyUp;
    h.pointer = pointer;
}

// The key-down route alone stands for the whole set, so install all three together.
bool hasInputRoutes() { return hub().keyDown != nullptr; }

void routeKeyDown(std::uint32_t key, std::int32_t lParam) {
    if (hub().keyDown) hub().keyDown(key, lParam);
}

void routeKeyUp(std::uint32_t key, std::int32_t lParam) {
    if (hub().keyUp) hub().keyUp(key, lParam);
}

void routePointer(int x, int y) {
    if (hub().pointer) hub().pointer(x, y);
}

bool playPaused() { return hub().paused; }

void setPlayPaused(bool paused) { hub().paused = paused; }

}  // namespace velmora
