#include "framework/platform/sdl/sdl_window.h"

#include <cstdio>

#include "framework/platform/letterbox.h"

namespace qf::platform {

namespace {

constexpr int kRestoreFrames = 30;

Viewport viewportOf(const SdlWindow& w) {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(w.window, &ww, &wh);
    return letterbox(ww, wh, w.pictureWidth, w.pictureHeight);
}

}  // namespace

SDL_Window* createSdlWindow(const char* title, int width, int height) {
    SDL_Window* window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
    if (!window) std::fprintf(stderr, "velmora: cannot create a window: %s\n", SDL_GetError());
    return window;
}

void destroySdlWindow(SdlWindow& w) {
    SdlPresenter::release(w.present);
    if (w.window) SDL_DestroyWindow(w.window);
    w = SdlWindow{};
}

bool applyMode(SdlWindow& w) {
    const Uint32 flags = w.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(w.window, flags) != 0) {
        std::fprintf(stderr, "velmora: full screen switch failed: %s\n", SDL_GetError());
        return false;
    }
    if (!w.fullScreen) {
        SDL_SetWindowSize(w.window, w.pictureWidth, w.pictureHeight);
        SDL_SetWindowPosition(w.window, w.savedX, w.savedY);
        w.restoreFrames = kRestoreFrames;
    }
    return true;
}

void keepRestoredPlace(SdlWindow& w) {
    if (w.restoreFrames <= 0) return;
    --w.restoreFrames;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(w.window, &x, &y);
    if (x != w.savedX || y != w.savedY) SDL_SetWindowPosition(w.window, w.savedX, w.savedY);
}

void toPicture(const SdlWindow& w, int wx, int wy, int* px, int* py) {
    windowToPicture(viewportOf(w), w.pictureWidth, w.pictureHeight, wx, wy, px, py);
}

}  // namespace qf::platform
