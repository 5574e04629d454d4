// Repeat of a held direction (an arrow, WASD or the d-pad): once at the
// press, again after a first delay, then at a steady rate. The desktop's
// own key repeat is ignored, so keyboard and gamepad feel the same, and a
// slow frame fires one repeat, never a backlog.
#pragma once

#include <cstdint>

class CKeyRepeat {
public:
    static constexpr float kFirstDelay = 320.0f;  // milliseconds
    static constexpr float kInterval = 110.0f;

    // `code` is held from now on (the press itself is the caller's).
    void press(std::uint32_t code);
    // Ends the repeat when `code` is the one held.
    void release(std::uint32_t code);
    void releaseAll() { held_ = false; }
    // True when the held code fires again in this frame.
    bool update(float elapsedMs);
    bool isHeld() const { return held_; }
    std::uint32_t code() const { return code_; }

private:
    bool held_ = false;
    std::uint32_t code_ = 0;
    float wait_ = 0.0f;
};
