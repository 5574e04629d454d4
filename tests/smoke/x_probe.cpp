/*
 * Asks the X server itself what a window shows, so the checks do not rely on SDL's own account.
 * Both probes first turn the SDL id into an X display and window, and return their unknown value
 * if that fails. Results passed to check add up in one counter for the program's exit code.
 */
#include "x_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace {

int g_failures = 0;

bool xWindow(qf::platform::WindowId id, Display** display, Window* window) {
    SDL_SysWMinfo info;
    // SDL fills the info only if the caller has set the version first.
    SDL_VERSION(&info.version);
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *window = info.info.x11.window;
    return true;
}

}  // namespace

ShownGeometry windowGeometry(qf::platform::WindowId id) {
    ShownGeometry g;
    Display* d = nullptr;
    Window w = 0;
    if (!xWindow(id, &d, &w)) return g;
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Window child;
    // The attributes' own x and y are relative to the parent, which may be a window manager's
    // frame.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &g.x, &g.y, &child);
    g.width = a.width;
    g.height = a.height;
    return g;
}

std::uint32_t windowPixel(qf::platform::WindowId id, int x, int y) {
    Display* d = nullptr;
    Window w = 0;
    if (!xWindow(id, &d, &w)) return 0xFFFFFFFFu;
    XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xFFFFFFFFu;
    const auto p = static_cast<std::uint32_t>(XGetPixel(img, 0, 0)) & 0x00FFFFFFu;
    XDestroyImage(img);
    return p;
}

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++g_failures;
}

int failures() { return g_failures; }
