// What a present shows on a real X display, through the window's picture
// shared with the X server (or, on a display without shared memory, what
// the presenter falls back to) and through SDL's window surface
// (VELMORA_PRESENT=sdl): a whole frame, then only the rectangles a frame
// lists, windowed and scaled to full screen.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/sdl/sdl_platform.h"
#include "x_probe.h"

using namespace qf::platform;

namespace {

constexpr std::uint32_t kBlue = 0x336699u;
constexpr std::uint32_t kRed = 0xCC2211u;
constexpr std::uint32_t kGreen = 0x22AA44u;

class Picture {
public:
    Picture() : pixels_(640 * 480, kBlue) {}
    void paint(const FrameRect& r, std::uint32_t rgb) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                pixels_[static_cast<std::size_t>(y) * 640 + x] = rgb;
    }
    // The frame, listing `changed` (everything when null).
    FrameView frame(const std::vector<FrameRect>* changed) const {
        FrameView f{pixels_.data(), 640, 480, 640 * 4, PixelFormat::xrgb8888()};
        static const FrameRect kNone{};
        if (changed) {
            f.changed = changed->empty() ? &kNone : changed->data();
            f.changedCount = static_cast<int>(changed->size());
        }
        return f;
    }

private:
    std::vector<std::uint32_t> pixels_;
};

void pump(Platform& p) {
    Message m;
    while (p.pollMessage(&m)) {
    }
}

// The display and the window manager catch up in their own time on a
// loaded machine: asks for five seconds at most.
bool eventually(Platform& p, const std::function<bool()>& shown) {
    for (int i = 0; i < 100; ++i) {
        if (shown()) return true;
        pump(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return shown();
}

// Where picture point (x, y) shows in a 1280 by 720 display, full screen.
int fullX(int x) { return 160 + x * 3 / 2; }
int fullY(int y) { return y * 3 / 2; }

// A display busy with other tests' servers may refuse a connection for a
// moment: ask again for a while before calling it gone.
std::unique_ptr<Platform> openPlatform(std::string* error) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (auto platform = createSdlPlatform(error)) return platform;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

void checkPath(const char* path) {
    if (*path) {
        setenv("VELMORA_PRESENT", path, 1);
    } else {
        unsetenv("VELMORA_PRESENT");
    }
    const std::string name = *path ? path : "by default";
    std::string error;
    auto platform = openPlatform(&error);
    if (!platform) {
        check(false, ("an SDL platform for " + name + ": " + error).c_str());
        return;
    }
    Platform& p = *platform;
    const WindowId id = p.createWindow("Velmora present check", 640, 480);
    p.showWindow(id);
    Picture picture;
    const auto shows = [&](int x, int y, std::uint32_t rgb) {
        return eventually(p, [&] { return windowPixel(id, x, y) == rgb; });
    };
    const auto says = [&](const char* what) { return name + ": " + what; };
    // The window is mapped before what it shows counts.
    eventually(p, [&] { return windowGeometry(id).width == 640; });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pump(p);

    p.present(id, picture.frame(nullptr));
    check(shows(20, 20, kBlue) && shows(600, 440, kBlue), says("a whole frame shows").c_str());

    // A frame that lists one rectangle shows it; a change it does not list
    // is not sent (the window shows the last picture there).
    const FrameRect square{300, 200, 40, 30};
    const FrameRect unlisted{20, 400, 20, 20};
    picture.paint(square, kRed);
    picture.paint(unlisted, kGreen);
    const std::vector<FrameRect> listed{square};
    p.present(id, picture.frame(&listed));
    check(shows(310, 210, kRed) && shows(339, 229, kRed), says("a listed rectangle shows").c_str());
    check(windowPixel(id, 25, 405) == kBlue && windowPixel(id, 299, 210) == kBlue,
          says("only the listed rectangle is sent").c_str());
    const std::vector<FrameRect> none;
    picture.paint(square, kBlue);
    p.present(id, picture.frame(&none));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    check(windowPixel(id, 310, 210) == kRed, says("a frame listing nothing sends nothing").c_str());

    // Scaled to full screen (1.5 times, bars at the sides), whole and then
    // in part.
    p.setFullScreen(id, true);
    eventually(p, [&] { return windowGeometry(id).width == 1280; });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pump(p);
    p.present(id, picture.frame(nullptr));
    check(shows(fullX(30), fullY(410), kGreen) && shows(fullX(320), fullY(215), kBlue) &&
              shows(80, 360, 0),
          says("a whole frame shows scaled, between black bars").c_str());
    picture.paint(square, kRed);
    picture.paint(unlisted, kBlue);
    p.present(id, picture.frame(&listed));
    check(shows(fullX(320), fullY(215), kRed), says("a listed rectangle shows scaled").c_str());
    check(windowPixel(id, fullX(30), fullY(410)) == kGreen,
          says("only the listed rectangle is sent scaled").c_str());
    p.destroyWindow(id);
}

}  // namespace

int main() {
    std::string error;
    if (!createSdlPlatform(&error)) {
        std::printf("no display: %s\n", error.c_str());
        return 77;
    }
    for (const char* path : {"", "sdl"}) checkPath(path);
    return failures() == 0 ? 0 : 1;
}
