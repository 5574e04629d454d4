// The points a line earned, rising from where it was eaten for a moment,
// and a cascade's "Cascade x3" over them: drawn with the board font, the
// word from its translated picture.
#pragma once

#include <vector>

class QF_BitmapFont;
class QF_StaticBitmap;
class QF_ddSurface;

class CScorePopups {
public:
    static constexpr float kLife = 900.0f;  // milliseconds a popup shows
    static constexpr float kRise = 40.0f;   // pixels a second it rises

    // A line at (x, y) earned `points` in the cascade's pass `cascade`.
    void add(int points, float x, float y, int cascade);
    // Ages them by t milliseconds and draws the living ones onto `target`,
    // the points in `font`, the cascade's count in `captionFont` after its
    // word; `rise` false keeps them where they started (reduced motion).
    void update(float t, QF_ddSurface* target, QF_BitmapFont* font, QF_BitmapFont* captionFont,
                QF_StaticBitmap* cascadeWord, bool rise);
    void clear() { popups_.clear(); }

    struct Popup {
        int points = 0;
        float x = 0.0f, y = 0.0f;
        float age = 0.0f;
        int cascade = 0;  // shown as "Cascade xN" from 2, on one line of the pass
    };
    const std::vector<Popup>& popups() const { return popups_; }

private:
    std::vector<Popup> popups_;
};
