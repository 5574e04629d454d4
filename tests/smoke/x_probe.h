// What the X display really shows of an SDL window, for the smoke checks.
#pragma once

#include <cstdint>

#include "framework/platform/platform.h"

struct ShownGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Size and place of the window on the display (zero when unknown).
ShownGeometry windowGeometry(qf::platform::WindowId id);
// The pixel at (x, y) of the window as 0x00RRGGBB; 0xFFFFFFFF when unknown.
std::uint32_t windowPixel(qf::platform::WindowId id, int x, int y);
// Prints the outcome of one check and counts failures.
void check(bool ok, const char* what);
int failures();
