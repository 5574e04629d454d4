/*
 * Keeps the three installed routes and forwards each key or pointer message to its own, dropping
 * it while that route is empty.
 */
#include "game/common/input_hub.h"

namespace velmora {

void CInputHub::setInputRoutes(KeyRoute keyDown, KeyRoute keyUp, PointerRoute pointer) {
    keyDown_ = std::move(keyDown);
    keyUp_ = std::move(keyUp);
    pointer_ = std::move(pointer);
}

void CInputHub::routeKeyDown(std::uint32_t key, std::int32_t lParam) const {
    // Calling an empty std::function would throw std::bad_function_call.
    if (keyDown_) keyDown_(key, lParam);
}

void CInputHub::routeKeyUp(std::uint32_t key, std::int32_t lParam) const {
    if (keyUp_) keyUp_(key, lParam);
}

void CInputHub::routePointer(int x, int y) const {
    if (pointer_) pointer_(x, y);
}

}  // namespace velmora
