#include "game/app/key_repeat.h"

void CKeyRepeat::press(std::uint32_t code) {
    held_ = true;
    code_ = code;
    wait_ = kFirstDelay;
}

void CKeyRepeat::release(std::uint32_t code) {
    if (held_ && code == code_) held_ = false;
}

bool CKeyRepeat::update(float elapsedMs) {
    if (!held_ || !(elapsedMs > 0.0f)) return false;
    wait_ -= elapsedMs;
    if (wait_ > 0.0f) return false;
    // What a long frame overshot is dropped, not owed.
    wait_ = kInterval;
    return true;
}
