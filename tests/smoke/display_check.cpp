// The display device on the real SDL backend: frames drawn into the
// window's mixing surface reach the X display, windowed, in full screen and
// windowed again, with the framed window back at its size and place.
#include <cstdio>
#include <functional>
#include <vector>

#include "framework/components/screen.h"
#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "framework/platform/sdl/sdl_platform.h"
#include "x_probe.h"

namespace {

// Draws every frame into the mixing surface and runs the script's steps,
// one every `framesPerStep` frames.
// One step of the script: it acts once `ready` holds, or after five
// seconds at most (then its checks report what the display shows).
struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

// Draws every frame into the mixing surface and runs the script's steps in
// turn; the window manager answers in its own time on a loaded machine.
class Frames : public QF_Callback {
public:
    Frames(_QF_WindowI* window, std::vector<Step> steps)
        : window_(window), steps_(std::move(steps)) {}

    void invoke(float, bool) override {
        if (QF_ddSurface* mixing = window_->getMixingSurface()) {
            _QF_DisplayDeviceI* device = window_->getDisplayDevice();
            mixing->fillSurface(QF_Colour::rgb(0x33, 0x66, 0x99));
            const RECT corner{0, 0, 10, 10};
            mixing->fillRect(&corner, device->colourToPixel(QF_Colour::rgb(255, 255, 255)));
        }
        if (next_ >= steps_.size()) return;
        // A few frames first, so the step's own request has been presented.
        if (++waited_ < kSettleFrames) return;
        const Step& step = steps_[next_];
        if (waited_ < kMostFrames && step.ready && !step.ready()) return;
        step.act();
        ++next_;
        waited_ = 0;
    }
    void invokeValue(int) override {}

    static constexpr int kSettleFrames = 10;
    static constexpr int kMostFrames = 300;

private:
    _QF_WindowI* window_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waited_ = 0;
};

}  // namespace

int main() {
    std::string error;
    auto platform = qf::platform::createSdlPlatform(&error);
    if (!platform) {
        std::printf("no display: %s\n", error.c_str());
        return 77;
    }
    qf::platform::setCurrent(platform.get());
    QF_Application* app = QF_Application::createApplication(nullptr);
    app->setTitle("Velmora display check");
    QF_Window* window = nullptr;
    QF_DisplayDevice* device = QF_DisplayDevice::createDisplayDevice(app, 640, 480, &window);
    check(device && window, "display device and main window made");
    if (!device || !window) return 1;
    app->setDisplayDevice(device);
    auto* windowImpl = implOf<_QF_WindowI>(window);
    auto* screen = new QF_Screen(windowImpl);
    screen->addLayer(1, 0);
    screen->addLayer(2, 0);
    window->setScreen(screen);
    check(windowImpl->getMixingSurface() != nullptr, "a two-layer screen gets a mixing surface");
    window->show();

    const QF_HWND hwnd = window->getHwnd();
    ShownGeometry framed;
    auto shows = [&](int width, int height) {
        const ShownGeometry g = windowGeometry(hwnd);
        const bool sized =
            width > 0 ? g.width == width && g.height == height : g.width > 640 && g.height > 480;
        return sized && windowPixel(hwnd, g.width / 2, g.height / 2) == 0x336699u;
    };
    // A window manager places a new window, and puts a restored one back,
    // some frames after the size is right: wait for the place to hold still.
    ShownGeometry last{};
    int still = 0;
    auto steady = [&](bool ready) {
        const ShownGeometry g = windowGeometry(hwnd);
        still = ready && g.x == last.x && g.y == last.y ? still + 1 : 0;
        last = g;
        return still >= 10;
    };
    std::vector<Step> steps = {
        {[&] { return steady(shows(640, 480)); },
         [&] {
             framed = windowGeometry(hwnd);
             check(framed.width == 640 && framed.height == 480, "windowed picture is 640 by 480");
             check(windowPixel(hwnd, 320, 240) == 0x336699u,
                   "windowed: the mixing surface is shown");
             check(windowPixel(hwnd, 5, 5) == 0xFFFFFFu, "windowed: its corner is in place");
             device->setFullScreen(true);
         }},
        {[&] { return shows(0, 0); },
         [&] {
             const ShownGeometry g = windowGeometry(hwnd);
             check(g.width > 640 && g.height > 480, "full screen covers the display");
             check(windowPixel(hwnd, g.width / 2, g.height / 2) == 0x336699u,
                   "full screen: the mixing surface is shown");
             device->setFullScreen(false);
         }},
        {[&] {
             const ShownGeometry g = windowGeometry(hwnd);
             return steady(shows(640, 480) && g.x == framed.x && g.y == framed.y);
         },
         [&] {
             const ShownGeometry g = windowGeometry(hwnd);
             check(g.width == 640 && g.height == 480, "windowed again at 640 by 480");
             check(g.x == framed.x && g.y == framed.y, "windowed again at its earlier place");
             if (g.x != framed.x || g.y != framed.y)
                 std::printf("at %d,%d instead of %d,%d\n", g.x, g.y, framed.x, framed.y);
             check(windowPixel(hwnd, 320, 240) == 0x336699u,
                   "windowed again: the picture is shown");
             check(windowPixel(hwnd, 5, 5) == 0xFFFFFFu, "windowed again: its corner is in place");
             app->quit();
         }},
    };
    Frames frames(windowImpl, std::move(steps));
    app->setUpdateCallback(&frames);
    app->run();

    window->setScreen(nullptr);
    delete screen;
    delete window;
    delete device;
    delete app;
    qf::platform::setCurrent(nullptr);
    return failures() == 0 ? 0 : 1;
}
