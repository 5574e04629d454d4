/*
 * Makes and destroys top-level SDL windows, switches them between full screen and framed, and maps
 * window positions into the picture. `framed` is the shared record of the framed size and place:
 * noteFramedPlace and placeWindow write it, applyMode and keepRestoredPlace put it back. applyMode
 * acts on `fullScreen` as the caller has set it. noteFramedPlace has to run before that flag turns
 * true, since framedPlace then answers with the old record. Leaving full screen starts a countdown
 * that keepRestoredPlace works off call by call.
 */
#include "framework/platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>

#include "framework/platform/letterbox.h"
#include "framework/platform/sdl/sdl_x11.h"

namespace qf::platform {

namespace {

// Of a stored window, this much must lie on a display for it to be reached.
constexpr int kReachable = 64;

// The overlap must reach 64 both ways on one and the same display. A window at x 1900, 800 wide,
// on a display from 0 to 1920 overlaps by only 20 and does not count.
bool onSomeDisplay(const WindowPlace& p) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        const long long x0 = std::max<long long>(p.x, r.x);
        const long long y0 = std::max<long long>(p.y, r.y);
        // Stored coordinates may be huge, so x plus width is summed in 64 bits, where it cannot
        // overflow.
        const long long x1 = std::min<long long>(static_cast<long long>(p.x) + p.width, r.x + r.w);
        const long long y1 = std::min<long long>(static_cast<long long>(p.y) + p.height, r.y + r.h);
        if (x1 - x0 >= kReachable && y1 - y0 >= kReachable) return true;
    }
    return false;
}

void coverDisplay(SdlWindow& w) {
    // A failed lookup gives a negative index; the first display is used then.
    const int display = std::max(SDL_GetWindowDisplayIndex(w.window), 0);
    SDL_Rect r;
    if (SDL_GetDisplayBounds(display, &r) != 0) return;
    SDL_SetWindowBordered(w.window, SDL_FALSE);
    SDL_SetWindowPosition(w.window, r.x, r.y);
    SDL_SetWindowSize(w.window, r.w, r.h);
    SDL_RaiseWindow(w.window);
    w.coversDisplay = true;
}

}  // namespace

SDL_Window* createSdlWindow(const char* title, int width, int height) {
    SDL_Window* window = SDL_CreateWindow(
        title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "velmora: cannot create a window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, width, height);
    return window;
}

void destroySdlWindow(SdlWindow& w) {
    // Presentation state is released while its window still exists. The reset at the end drops the
    // pointer to the destroyed window.
    SdlPresenter::release(w.present);
    if (w.window) SDL_DestroyWindow(w.window);
    w = SdlWindow{};
}

WindowPlace framedPlace(const SdlWindow& w) {
    if (w.fullScreen || w.coversDisplay) return w.framed;
    if (SDL_GetWindowFlags(w.window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) {
        return w.framed;
    }
    WindowPlace p;
    SDL_GetWindowPosition(w.window, &p.x, &p.y);
    SDL_GetWindowSize(w.window, &p.width, &p.height);
    return p;
}

void noteFramedPlace(SdlWindow& w) { w.framed = framedPlace(w); }

void placeWindow(SdlWindow& w, const WindowPlace& place) {
    // A place smaller than the picture is refused whole: `framed` and `placed` keep their values.
    if (place.width < w.pictureWidth || place.height < w.pictureHeight) return;
    WindowPlace p = place;
    if (!onSomeDisplay(p)) {
        // A monitor that is gone, or a value edited by hand: the display's middle.
        p.x = SDL_WINDOWPOS_CENTERED;
        p.y = SDL_WINDOWPOS_CENTERED;
    }
    SDL_Rect r;
    const int display = std::max(SDL_GetWindowDisplayIndex(w.window), 0);
    // Shrinks only when the usable area can hold the picture, so the result stays at least picture
    // size. With a 640x480 picture and 1920x1040 usable, 2500x900 becomes 1920x900.
    if (SDL_GetDisplayUsableBounds(display, &r) == 0 && r.w >= w.pictureWidth &&
        r.h >= w.pictureHeight) {
        p.width = std::min(p.width, r.w);
        p.height = std::min(p.height, r.h);
    }
    w.framed = p;
    w.placed = true;
    if (w.fullScreen && w.shown) return;  // taken when leaving full screen
    SDL_SetWindowSize(w.window, p.width, p.height);
    SDL_SetWindowPosition(w.window, p.x, p.y);
}

bool applyMode(SdlWindow& w) {
    if (w.fullScreen) {
        if (!windowManagerDoesFullScreen(w.window)) {
            coverDisplay(w);
            return true;
        }
        if (SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            std::fprintf(stderr, "velmora: full screen switch failed: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }
    // A window that covers the display never entered SDL's full screen, so leaving means giving
    // its border back, not asking SDL to switch.
    if (w.coversDisplay) {
        SDL_SetWindowBordered(w.window, SDL_TRUE);
        w.coversDisplay = false;
    } else if (SDL_SetWindowFullscreen(w.window, 0) != 0) {
        std::fprintf(stderr, "velmora: full screen switch failed: %s\n", SDL_GetError());
        return false;
    }
    if (w.framed.width >= w.pictureWidth && w.framed.height >= w.pictureHeight) {
        SDL_SetWindowSize(w.window, w.framed.width, w.framed.height);
    } else {
        SDL_SetWindowSize(w.window, w.pictureWidth, w.pictureHeight);
    }
    SDL_SetWindowPosition(w.window, w.framed.x, w.framed.y);
    w.restoreFrames = kPlaceFrames;
    return true;
}

void keepRestoredPlace(SdlWindow& w) {
    if (w.restoreFrames <= 0) return;
    // Going full screen again ends the countdown, or the window would be pulled away from the
    // display it fills.
    if (w.fullScreen || w.coversDisplay) {
        w.restoreFrames = 0;
        return;
    }
    --w.restoreFrames;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(w.window, &x, &y);
    // The centring value placeWindow may store does not match a real coordinate, so such a window
    // is centred anew on each counted frame.
    if (x != w.framed.x || y != w.framed.y) SDL_SetWindowPosition(w.window, w.framed.x, w.framed.y);
}

Viewport shownViewport(const SdlWindow& w) {
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSizeInPixels(w.window, &pw, &ph);
    return pictureViewport(pw, ph, w.pictureWidth, w.pictureHeight);
}

void toPicture(const SdlWindow& w, int wx, int wy, int* px, int* py) {
    // Events come in window coordinates, which a HiDPI desktop scales.
    int ww = 0;
    int wh = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(w.window, &ww, &wh);
    SDL_GetWindowSizeInPixels(w.window, &pw, &ph);
    // The viewport is in pixels, so the position is scaled first: in an 800 wide window with 1600
    // pixels, x 100 becomes 200. The zero checks guard the divisions.
    if (ww > 0 && wh > 0 && (ww != pw || wh != ph)) {
        wx = static_cast<int>(static_cast<long long>(wx) * pw / ww);
        wy = static_cast<int>(static_cast<long long>(wy) * ph / wh);
    }
    windowToPicture(shownViewport(w), w.pictureWidth, w.pictureHeight, wx, wy, px, py);
}

}  // namespace qf::platform
