// One top-level SDL window: its picture size, its full-screen state and the
// framed place it returns to, and how window positions map into its picture.
#pragma once

#include <SDL.h>

#include <map>

#include "framework/platform/platform.h"
#include "framework/platform/sdl/sdl_present.h"

namespace qf::platform {

struct SdlWindow {
    SDL_Window* window = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
    void* userData = nullptr;
    PresentState present;
    bool shown = false;
    bool fullScreen = false;
    // The framed window's place, restored when leaving full screen.
    int savedX = SDL_WINDOWPOS_CENTERED;
    int savedY = SDL_WINDOWPOS_CENTERED;
    // Frames left in which the framed window is put back at its place: a
    // window manager restores and decorates it some frames after the switch
    // and may place it elsewhere meanwhile.
    int restoreFrames = 0;
};

using SdlWindows = std::map<WindowId, SdlWindow>;

// Null (and says why) when the window cannot be made.
SDL_Window* createSdlWindow(const char* title, int width, int height);
void destroySdlWindow(SdlWindow& w);
// Desktop full screen, or back to the framed window at its earlier place.
bool applyMode(SdlWindow& w);
// Called every frame: puts a just restored framed window back at its place.
void keepRestoredPlace(SdlWindow& w);
// A window position (in window coordinates) in picture coordinates.
void toPicture(const SdlWindow& w, int wx, int wy, int* px, int* py);

}  // namespace qf::platform
