// One top-level SDL window: its picture size, its full-screen state and the
// framed size and place it returns to, and how window positions map into
// its picture.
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
    // Full screen made by covering the display with a borderless window,
    // where no window manager does it.
    bool coversDisplay = false;
    // The framed window, restored when leaving full screen.
    WindowPlace framed;
    bool placed = false;  // `framed` was given, not found
    // Frames left in which the framed window is put back at its place: a
    // window manager restores and decorates it some frames after the switch
    // and may place it elsewhere meanwhile.
    int restoreFrames = 0;
};

// Frames in which a window is put back at its place after it is shown or
// leaves full screen.
constexpr int kPlaceFrames = 30;

using SdlWindows = std::map<WindowId, SdlWindow>;

// The window of `id`, or null once it is gone.
inline SdlWindow* findWindow(SdlWindows& windows, WindowId id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : &it->second;
}
inline const SdlWindow* findWindow(const SdlWindows& windows, WindowId id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : &it->second;
}

// A hidden, resizable window no smaller than its picture; null (and says
// why) when it cannot be made.
SDL_Window* createSdlWindow(const char* title, int width, int height);
void destroySdlWindow(SdlWindow& w);
// The framed window's size and place: as they are now, unless it is full
// screen or maximised (by the game or its window manager), then as kept.
WindowPlace framedPlace(const SdlWindow& w);
// Keeps the framed place as it is now.
void noteFramedPlace(SdlWindow& w);
// Takes a stored size and place, brought onto the displays there are now.
void placeWindow(SdlWindow& w, const WindowPlace& place);
// Full screen, or back to the framed window at its earlier size and place.
bool applyMode(SdlWindow& w);
// Called every frame: puts a just restored framed window back at its place.
void keepRestoredPlace(SdlWindow& w);
// Where the picture shows in the window, in the window's pixels.
Viewport shownViewport(const SdlWindow& w);
// A window position (in window coordinates) in picture coordinates.
void toPicture(const SdlWindow& w, int wx, int wy, int* px, int* py);

}  // namespace qf::platform
