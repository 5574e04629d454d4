#include "framework/platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <thread>

#include "framework/platform/letterbox.h"
#include "framework/platform/sdl/quiet_audio.h"
#include "framework/platform/sdl/url_handler.h"
#include "framework/platform/scale.h"

namespace qf::platform {

namespace {

using Clock = std::chrono::steady_clock;

struct SdlWindow {
    SDL_Window* window = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
    void* userData = nullptr;
    // Texture path, used when VELMORA_PRESENT=texture.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 textureFormat = 0;
    // The window surface whose letterbox bars are already black.
    void* barsPixels = nullptr;
    int barsWidth = 0;
    int barsHeight = 0;
    bool shown = false;
    bool fullScreen = false;
    // The framed window's place, restored when leaving full screen.
    int savedX = SDL_WINDOWPOS_CENTERED;
    int savedY = SDL_WINDOWPOS_CENTERED;
    // Frames left in which the framed window is put back at its place: a
    // window manager restores and decorates it some frames after the switch
    // and may place it elsewhere meanwhile.
    int restoreFrames = 0;
};

// How a finished frame reaches the screen. The window-surface path costs one
// copy and no GPU driver; the texture path lets the renderer scale.
enum class PresentPath { WindowSurface, Texture };

Uint32 sdlFormatOf(const PixelFormat& f) {
    return SDL_MasksToPixelFormatEnum(f.bitsPerPixel, f.redMask, f.greenMask, f.blueMask, 0);
}

class SdlPlatform final : public Platform {
public:
    SdlPlatform() {
        const char* path = std::getenv("VELMORA_PRESENT");
        path_ = (path && std::strcmp(path, "texture") == 0) ? PresentPath::Texture
                                                            : PresentPath::WindowSurface;
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
            frameTime_ = std::chrono::microseconds(1000000 / mode.refresh_rate);
        }
        SDL_StartTextInput();
    }

    ~SdlPlatform() override {
        closeAudio();
        for (auto& [id, w] : windows_) destroy(w);
        SDL_Quit();
    }

    const char* name() const override { return "sdl"; }

    WindowId createWindow(const char* title, int width, int height) override {
        SDL_Window* window =
            SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, SDL_WINDOW_HIDDEN);
        if (!window) {
            std::fprintf(stderr, "velmora: cannot create a window: %s\n", SDL_GetError());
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
        destroy(it->second);
        windows_.erase(it);
    }

    bool windowExists(WindowId id) const override { return windows_.count(id) != 0; }

    void showWindow(WindowId id) override {
        SdlWindow* w = find(id);
        if (!w) return;
        SDL_ShowWindow(w->window);
        SDL_RaiseWindow(w->window);
        if (!w->shown) {
            w->shown = true;
            SDL_GetWindowPosition(w->window, &w->savedX, &w->savedY);
            if (w->fullScreen) applyMode(*w);
        }
    }

    void setWindowTitle(WindowId id, const char* title) override {
        if (SdlWindow* w = find(id)) SDL_SetWindowTitle(w->window, title ? title : "");
    }

    bool setFullScreen(WindowId id, bool fullScreen) override {
        SdlWindow* w = find(id);
        if (!w) return false;
        if (fullScreen && !w->fullScreen && w->shown) {
            SDL_GetWindowPosition(w->window, &w->savedX, &w->savedY);
        }
        w->fullScreen = fullScreen;
        // A hidden window takes the mode when it is shown.
        return w->shown ? applyMode(*w) : true;
    }

    bool isFullScreen(WindowId id) const override {
        const SdlWindow* w = find(id);
        return w && w->fullScreen;
    }

    void setWindowIcon(WindowId id, const std::uint32_t* argb, int width, int height) override {
        SdlWindow* w = find(id);
        if (!w || !argb || width <= 0 || height <= 0) return;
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
        SDL_GetMouseState(&wx, &wy);
        toPicture(*w, wx, wy, x, y);
        return true;
    }

    void captureMouse(bool capture) override { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

    bool pollMessage(Message* out) override {
        while (pending_.empty()) {
            SDL_Event event;
            if (!SDL_PollEvent(&event)) return false;
            translate(event);
        }
        *out = pending_.front();
        pending_.pop_front();
        return true;
    }

    void waitMessage() override {
        if (!pending_.empty()) return;
        SDL_WaitEvent(nullptr);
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
            if (path_ == PresentPath::Texture) {
                presentTexture(*w, frame);
            } else {
                presentSurface(*w, frame);
            }
        }
        pace();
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
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        return MessageBoxResult::Failed;
    }

    bool openUrl(const char* url) override {
        // Only web addresses reach the desktop's handler; SDL starts it
        // without a shell and does not wait for the browser.
        if (!url ||
            (std::strncmp(url, "https://", 8) != 0 && std::strncmp(url, "http://", 7) != 0)) {
            return false;
        }
        const char* path = std::getenv("PATH");
        if (!programOnPath("xdg-open", path ? path : "")) return false;
        return SDL_OpenURL(url) == 0;
    }

    bool openAudio(int rate, AudioPull pull) override {
        closeAudio();
        setSdlAudioLogging();
        // Without a sound card the libraries below SDL complain on every start.
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return noAudio();
        pull_ = std::move(pull);
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlPlatform::audioCallback;
        want.userdata = this;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio_ == 0) {
            pull_ = nullptr;
            noAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(audio_, 0);
        return true;
    }

    void closeAudio() override {
        if (audio_ == 0) return;
        SDL_CloseAudioDevice(audio_);
        audio_ = 0;
        pull_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void lockAudio() override {
        if (audio_) SDL_LockAudioDevice(audio_);
    }

    void unlockAudio() override {
        if (audio_) SDL_UnlockAudioDevice(audio_);
    }

    std::string executableDir() const override {
        char buffer[4096];
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n <= 0) return {};
        std::string path(buffer, static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }

private:
    static bool noAudio() {
        if (audioDebugRequested()) std::fprintf(stderr, "velmora: no sound: %s\n", SDL_GetError());
        return false;
    }

    static void audioCallback(void* userdata, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlPlatform*>(userdata);
        const int frames = bytes / 4;
        if (self->pull_) {
            self->pull_(reinterpret_cast<std::int16_t*>(stream), frames);
        } else {
            std::memset(stream, 0, static_cast<std::size_t>(bytes));
        }
    }

    SdlWindow* find(WindowId id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }
    const SdlWindow* find(WindowId id) const {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    static void destroy(SdlWindow& w) {
        if (w.texture) SDL_DestroyTexture(w.texture);
        if (w.renderer) SDL_DestroyRenderer(w.renderer);
        if (w.window) SDL_DestroyWindow(w.window);
        w = SdlWindow{};
    }

    // Desktop full screen, or back to the framed window at its earlier place.
    static bool applyMode(SdlWindow& w) {
        const Uint32 flags = w.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        if (SDL_SetWindowFullscreen(w.window, flags) != 0) {
            std::fprintf(stderr, "velmora: full screen switch failed: %s\n", SDL_GetError());
            return false;
        }
        if (!w.fullScreen) {
            SDL_SetWindowSize(w.window, w.pictureWidth, w.pictureHeight);
            SDL_SetWindowPosition(w.window, w.savedX, w.savedY);
            w.restoreFrames = kRestoreFrames;
        }
        return true;
    }

    static constexpr int kRestoreFrames = 30;

    static void keepRestoredPlace(SdlWindow& w) {
        if (w.restoreFrames <= 0) return;
        --w.restoreFrames;
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(w.window, &x, &y);
        if (x != w.savedX || y != w.savedY) SDL_SetWindowPosition(w.window, w.savedX, w.savedY);
    }

    static Viewport viewportOf(const SdlWindow& w) {
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(w.window, &ww, &wh);
        return letterbox(ww, wh, w.pictureWidth, w.pictureHeight);
    }

    static void toPicture(const SdlWindow& w, int wx, int wy, int* px, int* py) {
        windowToPicture(viewportOf(w), w.pictureWidth, w.pictureHeight, wx, wy, px, py);
    }

    void push(MessageKind kind, WindowId window, int x = 0, int y = 0, std::uint32_t wParam = 0,
              std::int32_t lParam = 0) {
        Message m;
        m.kind = kind;
        m.window = window;
        m.x = x;
        m.y = y;
        m.wParam = wParam;
        m.lParam = lParam;
        pending_.push_back(m);
    }

    void pushMouse(MessageKind kind, WindowId id, int wx, int wy) {
        const SdlWindow* w = find(id);
        if (!w) return;
        int x = 0;
        int y = 0;
        toPicture(*w, wx, wy, &x, &y);
        push(kind, id, x, y);
    }

    WindowId mainWindow() const { return windows_.empty() ? 0 : windows_.begin()->first; }

    void translate(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:  // the close button, or SIGTERM at session end
                push(MessageKind::Close, mainWindow());
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        push(MessageKind::Activate, e.window.windowID);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        push(MessageKind::Deactivate, e.window.windowID);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        push(MessageKind::Paint, e.window.windowID);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        push(MessageKind::Size, e.window.windowID);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                pushMouse(MessageKind::MouseMove, e.motion.windowID, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pushMouse(down ? MessageKind::LButtonDown : MessageKind::LButtonUp,
                              e.button.windowID, e.button.x, e.button.y);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    pushMouse(down ? MessageKind::RButtonDown : MessageKind::RButtonUp,
                              e.button.windowID, e.button.x, e.button.y);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const std::uint32_t vk = virtualKeyFor(e.key.keysym.sym);
                if (vk == 0) break;
                const bool down = e.type == SDL_KEYDOWN;
                push(down ? MessageKind::KeyDown : MessageKind::KeyUp, e.key.windowID, 0, 0, vk,
                     e.key.repeat ? 2 : 1);
                if (down) {
                    if (const std::uint32_t c = controlCharFor(e.key.keysym.sym)) {
                        push(MessageKind::Char, e.key.windowID, 0, 0, c, 1);
                    }
                }
                break;
            }
            case SDL_TEXTINPUT:
                for (char c : latin1FromUtf8(e.text.text)) {
                    push(MessageKind::Char, e.text.windowID, 0, 0, static_cast<unsigned char>(c),
                         1);
                }
                break;
            default:
                break;
        }
    }

    void presentSurface(SdlWindow& w, const FrameView& frame) {
        SDL_Surface* target = SDL_GetWindowSurface(w.window);
        if (!target) return;
        const Uint32 format = sdlFormatOf(frame.format);
        if (target->w == frame.width && target->h == frame.height &&
            target->format->format == format) {
            // The common case: one copy, row by row.
            auto* dst = static_cast<std::uint8_t*>(target->pixels);
            const auto* src = static_cast<const std::uint8_t*>(frame.pixels);
            const std::size_t row =
                static_cast<std::size_t>(frame.width) * frame.format.bytesPerPixel();
            for (int y = 0; y < frame.height; ++y) {
                std::memcpy(dst + static_cast<std::size_t>(y) * target->pitch,
                            src + static_cast<std::size_t>(y) * frame.pitch, row);
            }
        } else if (target->format->format == format && frame.format.bitsPerPixel == 32) {
            const Viewport v = letterbox(target->w, target->h, frame.width, frame.height);
            if (w.barsPixels != target->pixels || w.barsWidth != target->w ||
                w.barsHeight != target->h) {
                // The bars stay black; paint them once per window surface.
                SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
                w.barsPixels = target->pixels;
                w.barsWidth = target->w;
                w.barsHeight = target->h;
            }
            auto* origin = static_cast<std::uint8_t*>(target->pixels) +
                           static_cast<std::size_t>(v.y) * target->pitch +
                           static_cast<std::size_t>(v.x) * 4;
            scaler_.scale32(frame.pixels, frame.width, frame.height, frame.pitch, origin, v.width,
                            v.height, target->pitch);
        } else {
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<void*>(frame.pixels), frame.width, frame.height,
                frame.format.bitsPerPixel, frame.pitch, format);
            if (!source) return;
            const Viewport v = letterbox(target->w, target->h, frame.width, frame.height);
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
            SDL_Rect dst{v.x, v.y, v.width, v.height};
            SDL_BlitScaled(source, nullptr, target, &dst);
            SDL_FreeSurface(source);
        }
        SDL_UpdateWindowSurface(w.window);
    }

    void presentTexture(SdlWindow& w, const FrameView& frame) {
        if (!w.renderer) {
            w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_PRESENTVSYNC);
            if (!w.renderer) return;
            SDL_RenderSetLogicalSize(w.renderer, w.pictureWidth, w.pictureHeight);
        }
        const Uint32 format = sdlFormatOf(frame.format);
        if (!w.texture || w.textureFormat != format) {
            if (w.texture) SDL_DestroyTexture(w.texture);
            w.texture = SDL_CreateTexture(w.renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                          frame.width, frame.height);
            w.textureFormat = format;
            if (!w.texture) return;
        }
        SDL_UpdateTexture(w.texture, nullptr, frame.pixels, frame.pitch);
        SDL_RenderClear(w.renderer);
        SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
        SDL_RenderPresent(w.renderer);
    }

    // Without a vertical blank to wait for, sleep to the display's rate so
    // the game never spins a core.
    void pace() {
        const Clock::time_point now = Clock::now();
        if (next_ < now - frameTime_) next_ = now;  // fell behind: start afresh
        next_ += frameTime_;
        if (next_ > now) std::this_thread::sleep_until(next_);
    }

    std::map<WindowId, SdlWindow> windows_;
    std::deque<Message> pending_;
    PresentPath path_;
    Clock::duration frameTime_ = std::chrono::microseconds(1000000 / 60);
    Clock::time_point next_ = Clock::now();
    SDL_AudioDeviceID audio_ = 0;
    AudioPull pull_;
    NearestScaler scaler_;
};

}  // namespace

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
    return std::make_unique<SdlPlatform>();
}

}  // namespace qf::platform
