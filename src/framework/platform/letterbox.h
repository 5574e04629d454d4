// Where a fixed-size picture sits when scaled into a window of another size,
// keeping its shape, and how window positions map back into the picture.
#pragma once

namespace qf::platform {

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of the picture's shape centred in the window.
Viewport letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// Where the picture is shown in a window: the largest whole multiple of
// its size when that fills nearly as much as the largest rectangle of its
// shape would (every pixel a sharp square), otherwise that rectangle.
Viewport pictureViewport(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);
// True when the view shows each picture pixel as a whole square of pixels.
bool wholeMultiple(const Viewport& view, int pictureWidth, int pictureHeight);

// A window position in picture coordinates; positions in the bars map
// outside the picture, so a captured drag keeps its direction.
void windowToPicture(const Viewport& view, int pictureWidth, int pictureHeight, int wx, int wy,
                     int* px, int* py);

}  // namespace qf::platform
