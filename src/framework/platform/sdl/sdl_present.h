// Presenting a finished frame in an SDL window, scaled and letterboxed to
// the window's size, and pacing when there is no vertical blank to wait for.
#pragma once

#include <SDL.h>

#include <vector>

#include "framework/platform/frame_pacer.h"
#include "framework/platform/platform.h"
#include "framework/platform/scale.h"
#include "framework/platform/sdl/x11_canvas.h"

namespace qf::platform {

// What one window keeps between presents.
struct PresentState {
    // Texture path, used when VELMORA_PRESENT=texture.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 textureFormat = 0;
    bool textureFilled = false;  // the texture holds the last frame
    int renderedWidth = 0;       // the output size of the last present
    int renderedHeight = 0;
    // The window surface whose letterbox bars are already black.
    void* barsPixels = nullptr;
    int barsWidth = 0;
    int barsHeight = 0;
    // The window's picture shared with the X server, where there is one
    // (`canvasTried` once asked); else SDL's window surface is used.
    X11Canvas* canvas = nullptr;
    bool canvasTried = false;
    // The window surface the last present drew into.
    void* shownPixels = nullptr;
    int shownWidth = 0;
    int shownHeight = 0;
};

class SdlPresenter {
public:
    SdlPresenter();

    void present(SDL_Window* window, int pictureWidth, int pictureHeight, PresentState& state,
                 const FrameView& frame);
    static void release(PresentState& state);
    // Without a vertical blank to wait for, frames follow the rate of the
    // display that shows `window` (60 Hz when SDL does not say) so the game
    // never spins a core: a frame has been shown, and this is when the next
    // may start. The caller sleeps until then, or waits for input as long.
    FramePacer::Clock::time_point nextFrameDue(SDL_Window* window);

private:
    // How a finished frame reaches the screen. The window-surface path costs
    // one copy and no GPU driver; the texture path lets the renderer scale.
    enum class Path { WindowSurface, Texture };

    void presentSurface(SDL_Window* window, int pictureWidth, int pictureHeight,
                        PresentState& state, const FrameView& frame);
    // The surface that shows in the window, and sending parts of it there
    // (all of it when `rects` is null).
    SDL_Surface* windowSurface(SDL_Window* window, PresentState& state) const;
    static void updateWindow(SDL_Window* window, const PresentState& state, const SDL_Rect* rects,
                             int count);
    // False when no renderer or texture can be made for the window: the
    // window surface shows the frames then.
    static bool presentTexture(SDL_Window* window, int pictureWidth, int pictureHeight,
                               PresentState& state, const FrameView& frame);
    // The frame's changed rectangles into the texture, or all of it when
    // the texture does not hold the last frame.
    static void uploadFrame(PresentState& state, const FrameView& frame);

    Path path_;
    bool canvas_ = true;    // the X11 canvas, unless VELMORA_PRESENT=sdl
    NearestScaler scaler_;  // whole multiples of the picture's size
    AreaScaler area_;       // pictures drawn larger than shown
    SmoothScaler smooth_;   // every other size
    std::vector<SDL_Rect> updateRects_;
    FramePacer pacer_;
    int display_ = -1;  // the display whose rate the pacer follows
};

}  // namespace qf::platform
