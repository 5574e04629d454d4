// A selected cell, and while a swap runs, where its picture travels.
#pragma once

#include <cstdint>

struct Selection {
    std::int32_t row = -1;  // -1 when nothing is selected
    std::int32_t column = -1;
    float x = 0.0f;  // where the picture is drawn during a swap
    float y = 0.0f;
    float centreX = 0.0f;  // midpoint between the two swapped cells
    float centreY = 0.0f;
    float angle = 0.0f;   // radians around the centre
    float turned = 0.0f;  // radians turned in the current half turn

    bool isSet() const { return row >= 0; }
    bool is(int r, int c) const { return row == r && column == c; }
    void clear() {
        row = -1;
        column = -1;
    }
};
