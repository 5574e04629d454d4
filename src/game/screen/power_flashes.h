// What a Power special shows as it goes off: a beam along its row or
// column, the burst's star over its square, the rainbow's ring, for a short
// moment where it happened.
#pragma once

#include <vector>

class CPowerFlashes {
public:
    static constexpr float kLife = 360.0f;  // milliseconds a flash shows

    struct Flash {
        int picture = 0;
        float x = 0.0f, y = 0.0f;  // the picture's top-left corner on the screen
        float age = 0.0f;
    };

    // A special (power::Special) went off in the cell whose middle is (x, y).
    void add(int special, float x, float y);
    // Ages the flashes by t milliseconds, dropping those over.
    void age(float t);
    void clear() { flashes_.clear(); }
    const std::vector<Flash>& flashes() const { return flashes_; }

private:
    std::vector<Flash> flashes_;
};
