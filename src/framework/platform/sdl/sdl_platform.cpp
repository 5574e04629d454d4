#include "framework/platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <thread>
#include <utility>

#include "framework/platform/sdl/frame_marks.h"
#include "framework/platform/sdl/sdl_audio.h"
#include "framework/platform/sdl/sdl_events.h"
#include "framework/platform/sdl/sdl_gamepad.h"
#include "framework/platform/sdl/sdl_present.h"
#include "framework/platform/sdl/sdl_window.h"
#include "framework/platform/sdl/url_handler.h"

namespace qf::platform {

namespace {

class SdlPlatform final : public Platform {
public:
    SdlPlatform() {
        // SDL starts text input with its video; it waits for a name entry.
        SDL_StopTextInput();
        // Without the subsystem the game plays on with keys and mouse.
        pads_ = std::make_unique<SdlGamepads>();
        pads_->start();
    }

    // SDL_Quit comes last because the steps before it still call into SDL. The controllers sit
    // behind a pointer so that they can be closed here; a plain member would be destroyed only
    // after this body, when SDL is already down.
    ~SdlPlatform() override {
        pads_.reset();
        audio_.close();
        for (auto& [id, w] : windows_) destroySdlWindow(w);
        SDL_Quit();
    }

    const char* name() const override { return "sdl"; }

    WindowId createWindow(const char* title, int width, int height) override {
        SDL_Window* window = createSdlWindow(title, width, height);
        // SDL numbers its windows from 1, which leaves 0 free to mean that no window was made.
        if (!window) return 0;
        const WindowId id = SDL_GetWindowID(window);
        SdlWindow& w = windows_[id];
        w.window = window;
        w.pictureWidth = width;
        w.pictureHeight = height;
        // SDL_WINDOWPOS_CENTERED is a marker and not a coordinate. It stands until a place is set
        // or the first show reads the real position.
        w.framed = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
        return id;
    }

    void destroyWindow(WindowId id) override {
        auto it = windows_.find(id);
        if (it == windows_.end()) return;
        destroySdlWindow(it->second);
        windows_.erase(it);
    }

    bool windowExists(WindowId id) const override { return windows_.count(id) != 0; }

    void showWindow(WindowId id) override {
        SdlWindow* w = find(id);
        if (!w) return;
        SDL_ShowWindow(w->window);
        SDL_RaiseWindow(w->window);
        // The placing is done on the first show only; showing the window again just raises it and
        // leaves it where the player put it.
        if (!w->shown) {
            w->shown = true;
            // A window manager places a new window where it likes; a stored
            // place is taken again once the window is on the desktop.
            if (w->placed) {
                SDL_SetWindowPosition(w->window, w->framed.x, w->framed.y);
                // Its frame is known only some frames later.
                w->restoreFrames = kPlaceFrames;
            } else {
                SDL_GetWindowPosition(w->window, &w->framed.x, &w->framed.y);
            }
            // Full screen comes after the placing, so that the framed place is settled before the
            // mode changes the window.
            if (w->fullScreen) applyMode(*w);
        }
    }

    void setWindowTitle(WindowId id, const char* title) override {
        if (SdlWindow* w = find(id)) SDL_SetWindowTitle(w->window, title ? title : "");
    }

    bool setFullScreen(WindowId id, bool fullScreen) override {
        SdlWindow* w = find(id);
        if (!w) return false;
        // The framed place has to be noted before applyMode changes the window, or there would be
        // nothing to return to on leaving full screen.
        if (fullScreen && w->shown) noteFramedPlace(*w);
        w->fullScreen = fullScreen;
        // A hidden window takes the mode when it is shown.
        return w->shown ? applyMode(*w) : true;
    }

    bool isFullScreen(WindowId id) const override {
        const SdlWindow* w = find(id);
        return w && w->fullScreen;
    }

    bool windowPlace(WindowId id, WindowPlace* place) const override {
        const SdlWindow* w = find(id);
        if (!w || !place) return false;
        // A shown window is asked for its present place, while a hidden one answers with the
        // stored place. A place without a size is refused and leaves the caller's struct as it
        // was.
        const WindowPlace framed = w->shown ? framedPlace(*w) : w->framed;
        if (framed.width <= 0 || framed.height <= 0) return false;
        *place = framed;
        return true;
    }

    void setWindowPlace(WindowId id, const WindowPlace& place) override {
        if (SdlWindow* w = find(id)) placeWindow(*w, place);
    }

    bool drawableSize(WindowId id, int* width, int* height) const override {
        const SdlWindow* w = find(id);
        if (!w || !width || !height) return false;
        SDL_DisplayMode mode;
        const int display = std::max(SDL_GetWindowDisplayIndex(w->window), 0);
        if (w->fullScreen && SDL_GetDesktopDisplayMode(display, &mode) == 0) {
            *width = mode.w;
            *height = mode.h;
        } else {
            SDL_GetWindowSizeInPixels(w->window, width, height);
        }
        return *width > 0 && *height > 0;
    }

    void setWindowIcon(WindowId id, const std::uint32_t* argb, int width, int height) override {
        SdlWindow* w = find(id);
        if (!w || !argb || width <= 0 || height <= 0) return;
        // The surface only borrows the caller's pixels, at 4 bytes each with no padding between
        // rows. SDL_SetWindowIcon takes its own copy, so the surface can be freed straight away
        // and the caller keeps ownership of the array.
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                               width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!icon) return;
        SDL_SetWindowIcon(w->window, icon);
        SDL_FreeSurface(icon);
    }

    void setUserData(WindowId id, void* data) override {
        if (SdlWindow* w = find(id)) w->userData = data;
    }

    void* userData(WindowId id) const override {
        const SdlWindow* w = find(id);
        return w ? w->userData : nullptr;
    }

    bool cursorPos(WindowId id, int* x, int* y) const override {
        const SdlWindow* w = find(id);
        if (!w) return false;
        int wx = 0;
        int wy = 0;
        // SDL reports the position as of the last time events were gathered, in window
        // coordinates, so it has to be mapped into the picture.
        SDL_GetMouseState(&wx, &wy);
        toPicture(*w, wx, wy, x, y);
        return true;
    }

    void captureMouse(bool capture) override { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

    bool pollMessage(Message* out) override {
        keepPace();
        while (pending_.empty()) {
            SDL_Event event;
            if (!SDL_PollEvent(&event)) return false;
            if (event.type == SDL_WINDOWEVENT) followWindow(event.window);
            translateEventOrPad(event, *pads_, windows_, pending_);
        }
        *out = pending_.front();
        pending_.pop_front();
        return true;
    }

    // With VELMORA_MARK_FIRST_FRAME=1 the first picture shown is marked on
    // standard error with the wall clock (nanoseconds since 1970), so that a
    // benchmark can time the start from the outside.
    void markFirstFrame() {
        firstFrameShown_ = true;
        const char* asked = std::getenv("VELMORA_MARK_FIRST_FRAME");
        if (!asked || std::strcmp(asked, "1") != 0) return;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "velmora: first frame at %lld%09ld\n",
                     static_cast<long long>(now.tv_sec), now.tv_nsec);
    }

    void keepPace() {
        if (paced_) return;
        paced_ = true;
        if (frameDue_ > FramePacer::Clock::now()) std::this_thread::sleep_until(frameDue_);
        marks_.frameStarts();
    }

    void waitMessage() override {
        if (!pending_.empty()) return;
        marks_.waits();
        SDL_WaitEvent(nullptr);
    }

    void setTextInput(bool on) override {
        if (on == textInput_) return;
        textInput_ = on;
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

    void waitMessageFor(int milliseconds) override {
        if (!pending_.empty() || milliseconds <= 0) return;
        marks_.waits();
        SDL_WaitEventTimeout(nullptr, milliseconds);
    }

    void postQuit() override {
        Message m;
        m.kind = MessageKind::Quit;
        pending_.push_back(m);
    }

    PixelFormat desktopFormat() const override { return PixelFormat::xrgb8888(); }

    void present(WindowId id, const FrameView& frame) override {
        SdlWindow* w = find(id);
        if (w) keepRestoredPlace(*w);
        if (w && frame.pixels) {
            presenter_.present(w->window, w->pictureWidth, w->pictureHeight, w->present, frame);
            if (!firstFrameShown_) markFirstFrame();
            marks_.shown(!frame.changed || frame.changedCount > 0);
        }
        frameDue_ = presenter_.nextFrameDue(w ? w->window : nullptr);
        paced_ = false;
    }

    std::int64_t counter() override {
        return static_cast<std::int64_t>(SDL_GetPerformanceCounter());
    }

    std::int64_t counterFrequency() const override {
        return static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
    }

    std::int64_t calendarTime() const override {
        return static_cast<std::int64_t>(std::time(nullptr));
    }

    MessageBoxResult messageBox(const char* caption, const char* text) override {
        SDL_Window* parent = windows_.empty() ? nullptr : windows_.begin()->second.window;
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, parent) == 0) {
            return MessageBoxResult::Ok;
        }
        // When no box can be shown, the text goes to the error stream so that it is not lost, and
        // the caller learns of it from the result.
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        return MessageBoxResult::Failed;
    }

    bool openUrl(const char* url) override {
        // Only web addresses reach the desktop's handler, started without a
        // shell and not waited for (url_handler.h says why not SDL_OpenURL).
        if (!url ||
            (std::strncmp(url, "https://", 8) != 0 && std::strncmp(url, "http://", 7) != 0)) {
            return false;
        }
        return urls_.start(url, static_cast<std::int64_t>(SDL_GetTicks64()));
    }

    bool takeFailedUrl(std::string& url) override {
        for (std::string& failed : urls_.failures(static_cast<std::int64_t>(SDL_GetTicks64())))
            failedUrls_.push_back(std::move(failed));
        if (failedUrls_.empty()) return false;
        url = std::move(failedUrls_.front());
        failedUrls_.pop_front();
        return true;
    }

    bool openAudio(int rate, AudioPull pull) override { return audio_.open(rate, std::move(pull)); }
    void closeAudio() override { audio_.close(); }
    void setAudioPlaying(bool playing) override { audio_.setPlaying(playing); }
    void lockAudio() override { audio_.lock(); }
    void unlockAudio() override { audio_.unlock(); }

    std::string executableDir() const override {
        char buffer[4096];
        // readlink writes no closing zero, so the string is built from the returned length. The
        // slash is kept in the result: /opt/game/run gives /opt/game/, and a file name can be
        // appended directly.
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n <= 0) return {};
        std::string path(buffer, static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }

private:
    // The framed window's size and place as the player or the window
    // manager leave it, so that leaving full screen and the next start
    // bring it back.
    void followWindow(const SDL_WindowEvent& e) {
        if (e.event != SDL_WINDOWEVENT_MOVED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
        SdlWindow* w = find(e.windowID);
        // While restoreFrames is not 0, moves come from the window manager's own placing. Noting
        // them would overwrite the stored place that is still being restored.
        if (w && w->shown && w->restoreFrames == 0) noteFramedPlace(*w);
    }

    SdlWindow* find(WindowId id) { return findWindow(windows_, id); }
    const SdlWindow* find(WindowId id) const { return findWindow(windows_, id); }

    SdlWindows windows_;
    std::deque<Message> pending_;
    bool textInput_ = false;
    std::unique_ptr<SdlGamepads> pads_;
    SdlPresenter presenter_;
    // The next frame starts no sooner than this: the sleep is taken before
    // the next frame's messages are read, so that a wait for input that
    // follows the frame (the picture stands still) is that sleep too.
    FramePacer::Clock::time_point frameDue_{};
    bool paced_ = true;
    bool firstFrameShown_ = false;
    FrameMarks marks_;
    SdlAudio audio_;
    UrlLauncher urls_;
    std::deque<std::string> failedUrls_;
};

}  // namespace

bool isInvisibleFallback(const char* driver, const char* asked) {
    if (asked && *asked) return false;
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string noDisplayReason(const char* display, const char* wayland) {
    std::string named;
    for (const auto& [name, value] :
         {std::pair{"DISPLAY", display}, {"WAYLAND_DISPLAY", wayland}}) {
        if (!value || !*value) continue;
        named += (named.empty() ? "" : " or ") + std::string(name) + "=" + value;
    }
    if (named.empty()) return "DISPLAY and WAYLAND_DISPLAY are not set";
    return "cannot open " + named;
}

std::unique_ptr<Platform> createSdlPlatform(std::string* error) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The window surface is a plain shared-memory image: without this SDL
    // backs it with an OpenGL texture, which a software driver (a virtual
    // display, a machine without GPU) turns into more than a core of work.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to a driver that shows nothing, and the
    // game would run unseen for ever; asked for by name, that driver is meant.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (isInvisibleFallback(driver, std::getenv("SDL_VIDEODRIVER"))) {
        SDL_Quit();
        if (error) *error = noDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
        return nullptr;
    }
    // A Wayland window has no shared-memory surface of its own: SDL shows it
    // through a texture, and without one the window never appears.
    if (driver && std::strcmp(driver, "wayland") == 0) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_DEFAULT);
    }
    return std::make_unique<SdlPlatform>();
}

}  // namespace qf::platform
