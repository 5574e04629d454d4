// Switches a real SDL window to full screen and back on an X display and
// checks what the display shows: the picture scaled with black bars, and
// the framed window back at its size and place afterwards.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "framework/platform/sdl/sdl_platform.h"
#include "x_probe.h"

using namespace qf::platform;

namespace {

std::vector<std::uint32_t> g_picture(640 * 480, 0x00336699u);

// Presents for a while so the window manager's replies are handled.
void run(Platform& p, WindowId id, int ms) {
    FrameView frame{g_picture.data(), 640, 480, 640 * 4, PixelFormat::xrgb8888()};
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        Message m;
        while (p.pollMessage(&m)) {
        }
        p.present(id, frame);
    }
}

// Presents until the window has the size wanted, for at most five seconds:
// the window manager answers in its own time on a loaded machine.
ShownGeometry settle(Platform& p, WindowId id, int width, int height) {
    ShownGeometry g;
    for (int i = 0; i < 50; ++i) {
        run(p, id, 100);
        g = windowGeometry(id);
        if (g.width == width && g.height == height) break;
    }
    run(p, id, 300);  // one more frame drawn at the new size
    return windowGeometry(id);
}

// Presents until `shown` holds, for at most five seconds; the display and
// the window manager catch up in their own time on a loaded machine.
bool eventually(Platform& p, WindowId id, const std::function<bool()>& shown) {
    for (int i = 0; i < 50; ++i) {
        if (shown()) return true;
        run(p, id, 100);
    }
    return shown();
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
    const ShownGeometry framed = settle(*platform, id, 640, 480);
    check(framed.width == 640 && framed.height == 480, "framed window is 640 by 480");

    platform->setFullScreen(id, true);
    const ShownGeometry full = settle(*platform, id, 1280, 720);
    check(full.width == 1280 && full.height == 720, "full screen covers the 1280 by 720 display");
    auto pixelIs = [&](int x, int y, std::uint32_t rgb) {
        return eventually(*platform, id, [&] { return windowPixel(id, x, y) == rgb; });
    };
    check(pixelIs(100, 360, 0), "left bar is black");
    check(pixelIs(1200, 360, 0), "right bar is black");
    check(pixelIs(640, 360, 0x336699u), "picture fills the middle");
    check(pixelIs(163, 3, 0xFFFFFFu), "picture's corner sits at the bar's edge");
    int mx = 0, my = 0;
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(id), 160 + 480, 360);
    check(eventually(*platform, id,
                     [&] { return platform->cursorPos(id, &mx, &my) && mx == 320 && my == 240; }),
          "cursor maps back into the picture");

    platform->setFullScreen(id, false);
    const ShownGeometry back = settle(*platform, id, 640, 480);
    check(back.width == 640 && back.height == 480, "framed size restored");
    check(back.x == framed.x && back.y == framed.y, "framed window back at its place");
    platform->destroyWindow(id);
    return failures() == 0 ? 0 : 1;
}
