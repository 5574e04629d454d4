// A window's picture in memory shared with the X server, sent without
// waiting for it. SDL's window surface waits for a round trip after every
// update (XSync), which at rest is a second wake-up per frame; this waits
// only when the next frame is to be drawn before the server has read the
// last one. It talks to the server over a connection of its own, so that
// the server's word that it has read the picture never mixes with SDL's
// events.
#pragma once

#include <SDL.h>

#include <memory>

namespace qf::platform {

class X11Canvas {
public:
    // A canvas for `window`, or null where there is none to be had: not on
    // X11, no shared memory (a remote display), a visual other than 32-bit
    // XRGB. Without one the caller uses SDL's window surface.
    static std::unique_ptr<X11Canvas> open(SDL_Window* window);
    ~X11Canvas();
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    // False once the server refused the canvas (its memory, a put): the
    // caller then gives it up.
    bool usable() const;
    // The picture to draw into, of the window's size now (made anew, its
    // pixels unknown, when that size changed), once the server has read
    // what was last sent. Null while the window has no size, or refused.
    SDL_Surface* surface(SDL_Window* window);
    // Sends these rectangles of the surface (all of it when `rects` is
    // null) to the window, and returns at once.
    void show(const SDL_Rect* rects, int count);

    struct Impl;

private:
    explicit X11Canvas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace qf::platform
