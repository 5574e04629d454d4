// Switches a real SDL window to full screen and back on an X display and
// checks what the display shows: the picture scaled with black bars, and
// the framed window back at its size and place afterwards.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "framework/platform/sdl/sdl_platform.h"

using namespace qf::platform;

namespace {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

std::vector<std::uint32_t> g_picture(640 * 480, 0x00336699u);
int g_failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++g_failures;
}

// Presents for a while so the window manager's replies are handled.
void run(Platform& p, WindowId id, int ms) {
    FrameView frame{g_picture.data(), 640, 480, 640 * 4, PixelFormat::xrgb8888()};
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        Message m;
        while (p.pollMessage(&m)) {}
        p.present(id, frame);
    }
}

bool xWindow(WindowId id, Display** display, Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(id), &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *window = info.info.x11.window;
    return true;
}

Geometry geometry(WindowId id) {
    Geometry g;
    Display* d = nullptr;
    Window w = 0;
    if (!xWindow(id, &d, &w)) return g;
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &g.x, &g.y, &child);
    g.width = a.width;
    g.height = a.height;
    return g;
}

std::uint32_t pixelAt(WindowId id, int x, int y) {
    Display* d = nullptr;
    Window w = 0;
    if (!xWindow(id, &d, &w)) return 0xFFFFFFFFu;
    XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xFFFFFFFFu;
    const std::uint32_t p = static_cast<std::uint32_t>(XGetPixel(img, 0, 0)) & 0x00FFFFFFu;
    XDestroyImage(img);
    return p;
}

// Presents until the window has the size wanted, for at most five seconds:
// the window manager answers in its own time on a loaded machine.
Geometry settle(Platform& p, WindowId id, int width, int height) {
    Geometry g;
    for (int i = 0; i < 50; ++i) {
        run(p, id, 100);
        g = geometry(id);
        if (g.width == width && g.height == height) break;
    }
    run(p, id, 300);  // one more frame drawn at the new size
    return geometry(id);
}

}  // namespace

int main() {
    std::string error;
    auto platform = createSdlPlatform(&error);
    if (!platform) {
        std::printf("no display: %s\n", error.c_str());
        return 77;
    }
    // A white square at the picture's top-left corner.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) g_picture[static_cast<std::size_t>(y) * 640 + x] = 0x00FFFFFFu;

    const WindowId id = platform->createWindow("Velmora full screen check", 640, 480);
    platform->showWindow(id);
    const Geometry framed = settle(*platform, id, 640, 480);
    check(framed.width == 640 && framed.height == 480, "framed window is 640 by 480");

    platform->setFullScreen(id, true);
    const Geometry full = settle(*platform, id, 1280, 720);
    check(full.width == 1280 && full.height == 720, "full screen covers the 1280 by 720 display");
    check(pixelAt(id, 100, 360) == 0, "left bar is black");
    check(pixelAt(id, 1200, 360) == 0, "right bar is black");
    check(pixelAt(id, 640, 360) == 0x336699u, "picture fills the middle");
    check(pixelAt(id, 163, 3) == 0xFFFFFFu, "picture's corner sits at the bar's edge");
    int mx = 0, my = 0;
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(id), 160 + 480, 360);
    run(*platform, id, 200);
    platform->cursorPos(id, &mx, &my);
    check(mx == 320 && my == 240, "cursor maps back into the picture");

    platform->setFullScreen(id, false);
    const Geometry back = settle(*platform, id, 640, 480);
    check(back.width == 640 && back.height == 480, "framed size restored");
    check(back.x == framed.x && back.y == framed.y, "framed window back at its place");
    platform->destroyWindow(id);
    return g_failures == 0 ? 0 : 1;
}
