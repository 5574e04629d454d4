#include "framework/platform/web/web_platform.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/sdl/sdl_events.h"
#include "framework/platform/sdl/sdl_gamepad.h"
#include "framework/platform/sdl/sdl_window.h"
#include "framework/platform/web/web_audio.h"
#include "framework/platform/web/web_page.h"
#include "framework/platform/web/web_pixels.h"

namespace qf::platform {

namespace {

class WebPlatform;
// The one backend the page's typing reaches (velmora_web_type below).
WebPlatform* g_typingTarget = nullptr;

class WebPlatform final : public Platform {
public:
    WebPlatform() {
        // Typed text waits for a name entry, as on the desktop.
        SDL_StopTextInput();
        pads_ = std::make_unique<SdlGamepads>();
        pads_->start();
        g_typingTarget = this;
    }

    ~WebPlatform() override {
        if (g_typingTarget == this) g_typingTarget = nullptr;
        pads_.reset();
        audio_.close();
        for (auto& [id, w] : windows_) SDL_DestroyWindow(w.window);
        SDL_Quit();
    }

    const char* name() const override { return "web"; }

    // The one window is the page's canvas: SDL takes its input from it, and
    // the page scales it to fit, keeping the picture's shape.
    WindowId createWindow(const char* title, int width, int height) override {
        SDL_Window* window = SDL_CreateWindow(title ? title : "", 0, 0, width, height, 0);
        if (!window) {
            std::fprintf(stderr, "velmora: cannot use the page's canvas: %s\n", SDL_GetError());
            return 0;
        }
        const WindowId id = SDL_GetWindowID(window);
        SdlWindow& w = windows_[id];
        w.window = window;
        w.pictureWidth = width;
        w.pictureHeight = height;
        return id;
    }

    void destroyWindow(WindowId id) override {
        auto it = windows_.find(id);
        if (it == windows_.end()) return;
        SDL_DestroyWindow(it->second.window);
        windows_.erase(it);
    }

    bool windowExists(WindowId id) const override { return windows_.count(id) != 0; }
    void showWindow(WindowId) override {}
    void setWindowTitle(WindowId, const char*) override {}

    // The browser grants full screen only soon after a click or a key: one
    // asked for at start-up comes with the player's first.
    bool setFullScreen(WindowId id, bool fullScreen) override {
        if (!windowExists(id)) return false;
        return web::requestFullScreen(fullScreen);
    }

    bool isFullScreen(WindowId id) const override {
        return windowExists(id) && web::isFullScreen();
    }

    // The canvas's device pixels: a high-density screen's are more than its
    // page's, and the game draws its pictures at the scale they need.
    bool drawableSize(WindowId id, int* width, int* height) const override {
        return windowExists(id) && width && height && web::canvasSize(width, height);
    }

    void setWindowIcon(WindowId, const std::uint32_t*, int, int) override {}

    void setUserData(WindowId id, void* data) override {
        if (SdlWindow* w = find(id)) w->userData = data;
    }

    void* userData(WindowId id) const override {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : it->second.userData;
    }

    bool cursorPos(WindowId id, int* x, int* y) const override {
        auto it = windows_.find(id);
        if (it == windows_.end()) return false;
        int wx = 0;
        int wy = 0;
        SDL_GetMouseState(&wx, &wy);
        *x = std::clamp(wx, 0, it->second.pictureWidth - 1);
        *y = std::clamp(wy, 0, it->second.pictureHeight - 1);
        return true;
    }

    void captureMouse(bool) override {}

    void setTextInput(bool on) override {
        if (on == textInput_) return;
        textInput_ = on;
        web::textInput(on);
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

    bool pollMessage(Message* out) override {
        // The browser left full screen by itself: the game's full-screen key
        // brings its state and stored choice along.
        if (!windows_.empty() && web::takeLeftFullScreen()) {
            Message m;
            m.kind = MessageKind::ToggleFullScreen;
            m.window = windows_.begin()->first;
            pending_.push_back(m);
        }
        if (!windows_.empty() && web::takeSizeChanged()) {
            Message m;
            m.kind = MessageKind::Size;
            m.window = windows_.begin()->first;
            pending_.push_back(m);
        }
        while (pending_.empty()) {
            SDL_Event event;
            if (!SDL_PollEvent(&event)) return false;
            translateEventOrPad(event, *pads_, windows_, pending_);
        }
        *out = pending_.front();
        pending_.pop_front();
        return true;
    }

    // The page's script must run for input to come: the game waits by
    // handing the browser its turn until input or the time is up.
    void waitMessage() override {
        if (pending_.empty() && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            web::waitForInput(-1.0);
    }

    void waitMessageFor(int milliseconds) override {
        if (!pending_.empty() || milliseconds <= 0) return;
        if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) web::waitForInput(milliseconds);
    }

    // A character a phone's keyboard typed (8 for its Backspace): the keys
    // its text field saw say nothing of it, so the page hands it over.
    void typed(std::uint32_t code) {
        if (!textInput_ || windows_.empty()) return;
        Message m;
        m.window = windows_.begin()->first;
        m.wParam = code;
        m.lParam = 1;
        if (code == 8) {
            m.kind = MessageKind::KeyDown;
            m.wParam = VK_BACK;
            pending_.push_back(m);
            m.wParam = code;
        }
        m.kind = MessageKind::Char;
        pending_.push_back(m);
        if (code == 8) {
            m.kind = MessageKind::KeyUp;
            m.wParam = VK_BACK;
            pending_.push_back(m);
        }
    }

    void postQuit() override {
        Message m;
        m.kind = MessageKind::Quit;
        pending_.push_back(m);
    }

    PixelFormat desktopFormat() const override { return PixelFormat::xrgb8888(); }

    // Draws what changed, then waits for the browser's next animation frame:
    // that paces the frame loop to the display, and stops it in a hidden tab.
    void present(WindowId id, const FrameView& frame) override {
        const SdlWindow* w = find(id);
        if (w && frame.pixels && frame.format.bitsPerPixel == 32 && frame.width > 0 &&
            frame.height > 0) {
            // A frame of another scale: the picture takes its size, all of it anew.
            const bool resized = frame.width != shownWidth_ || frame.height != shownHeight_;
            if (resized) {
                web::resizePicture(frame.width, frame.height);
                shownWidth_ = frame.width;
                shownHeight_ = frame.height;
            }
            const FrameRect whole{0, 0, frame.width, frame.height};
            const bool all = !frame.changed || resized;
            const int count = all ? 1 : frame.changedCount;
            for (int i = 0; i < count; ++i) {
                const FrameRect r = all ? whole : clipped(frame.changed[i], whole);
                if (r.width <= 0 || r.height <= 0) continue;
                web::toRgba(frame, r, rgba_);
                web::putPixels(rgba_.data(), r.x, r.y, r.width, r.height);
            }
            if (count > 0) web::showPicture();
        }
        web::waitForFrame();
    }

    std::int64_t counter() override { return static_cast<std::int64_t>(web::nowMicroseconds()); }
    std::int64_t counterFrequency() const override { return 1000000; }
    std::int64_t calendarTime() const override {
        return static_cast<std::int64_t>(std::time(nullptr));
    }

    MessageBoxResult messageBox(const char* caption, const char* text) override {
        web::showMessage(caption, text);
        return MessageBoxResult::Ok;
    }

    // Support and Web Site open in a new tab; the game's own stays.
    bool openUrl(const char* url) override {
        if (!url ||
            (std::strncmp(url, "https://", 8) != 0 && std::strncmp(url, "http://", 7) != 0)) {
            return false;
        }
        return web::openTab(url);
    }
    bool takeFailedUrl(std::string&) override { return false; }

    bool openAudio(int rate, AudioPull pull) override { return audio_.open(rate, std::move(pull)); }
    void closeAudio() override { audio_.close(); }
    void setAudioPlaying(bool playing) override { audio_.setPlaying(playing); }
    void lockAudio() override { audio_.lock(); }
    void unlockAudio() override { audio_.unlock(); }

    // The page puts the game's data under /res/ before the game starts.
    std::string executableDir() const override { return "/"; }

private:
    static FrameRect clipped(const FrameRect& r, const FrameRect& bounds) {
        const int x0 = std::max(r.x, bounds.x);
        const int y0 = std::max(r.y, bounds.y);
        const int x1 = std::min(r.x + r.width, bounds.x + bounds.width);
        const int y1 = std::min(r.y + r.height, bounds.y + bounds.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    SdlWindow* find(WindowId id) { return findWindow(windows_, id); }
    const SdlWindow* find(WindowId id) const { return findWindow(windows_, id); }

    SdlWindows windows_;
    std::deque<Message> pending_;
    bool textInput_ = false;
    std::unique_ptr<SdlGamepads> pads_;
    web::WebAudio audio_;
    std::vector<std::uint8_t> rgba_;  // reused frame to frame
    int shownWidth_ = 0;              // the page's picture's size
    int shownHeight_ = 0;
};

}  // namespace

std::unique_ptr<Platform> createWebPlatform() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "velmora: cannot start: %s\n", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<WebPlatform>();
}

}  // namespace qf::platform

// Called by the page (velmora-page.js) for each character a phone's keyboard
// types into its text field.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_type(unsigned code) {
    if (qf::platform::g_typingTarget) qf::platform::g_typingTarget->typed(code);
}
