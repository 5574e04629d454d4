// A platform with no window, for tests, benchmarks and screenshot tools.
// Time is virtual, input is injected, and every presented picture is kept.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/platform.h"

namespace qf::platform {

// One presented picture, copied out of the framework's buffer.
struct PresentedFrame {
    WindowId window = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
    PixelFormat format;
    std::vector<std::uint8_t> pixels;
    // What the framework said had changed; `whole` when it named no list.
    bool whole = true;
    std::vector<FrameRect> changed;

    // The pixel at (x, y) as 0x00RRGGBB, whatever the depth.
    std::uint32_t rgb(int x, int y) const;
};

struct HeadlessWindow {
    std::string title;
    int width = 0;
    int height = 0;
    bool shown = false;
    bool fullScreen = false;
    void* userData = nullptr;
    int iconWidth = 0;
};

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(PixelFormat desktop = PixelFormat::xrgb8888());
    ~HeadlessPlatform() override;

    // --- what a test controls --------------------------------------------------
    // A message for window 0 goes to the newest window, so a test can
    // address the window a program will make before it exists.
    void post(const Message& message);
    // Delivers `message` once `presentCount()` has reached `frame`.
    void postAtFrame(int frame, const Message& message);
    void setCounter(std::int64_t value) { counter_ = value; }
    // Added to the counter at every present; 0 keeps time still.
    void setCounterStepPerFrame(std::int64_t step) { step_ = step; }
    void setCalendarTime(std::int64_t seconds) { calendar_ = seconds; }
    void setDesktopFormat(PixelFormat format) { desktop_ = format; }
    // Frames kept in memory (oldest dropped first); 0 keeps none.
    void setFrameHistory(std::size_t frames) { history_ = frames; }
    // Called by waitMessage when nothing is queued. Without a hook, or when
    // the hook queues nothing, a Quit is posted: nothing more can happen.
    void setIdleHook(std::function<void()> hook) { idle_ = std::move(hook); }
    // Called after each present with the frame just kept.
    void setPresentHook(std::function<void(const PresentedFrame&)> hook) {
        presentHook_ = std::move(hook);
    }
    void setCursor(int x, int y) {
        cursorX_ = x;
        cursorY_ = y;
    }
    void setAudioAvailable(bool available) { audioAvailable_ = available; }
    // Without a handler an address is still recorded, but reported unopened.
    void setUrlHandler(bool available) { urlHandler_ = available; }
    // The handler takes addresses but then fails to show them.
    void setUrlHandlerFails(bool fails) { urlHandlerFails_ = fails; }
    void setExecutableDir(std::string dir) { exeDir_ = std::move(dir); }
    // Stands for a machine where no window can be opened.
    void setWindowsFail(bool fail) { windowsFail_ = fail; }
    // The pixels windows are shown on (drawableSize); none by default, so
    // the pictures are drawn at 1x.
    void setDrawableSize(int width, int height) {
        drawableWidth_ = width;
        drawableHeight_ = height;
    }

    // --- what a test reads -----------------------------------------------------
    int presentCount() const { return presents_; }
    const std::deque<PresentedFrame>& frames() const { return frames_; }
    const HeadlessWindow* window(WindowId id) const;
    const std::vector<std::string>& messageBoxes() const { return boxes_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    bool mouseCaptured() const { return captured_; }
    bool audioOpen() const { return static_cast<bool>(pull_); }
    int audioRate() const { return audioRate_; }
    // Pulls mixed audio as the sound card would.
    void pullAudio(std::int16_t* out, int frames);

    // --- Platform --------------------------------------------------------------
    const char* name() const override { return "headless"; }
    WindowId createWindow(const char* title, int width, int height) override;
    void destroyWindow(WindowId window) override;
    bool windowExists(WindowId window) const override;
    void showWindow(WindowId window) override;
    void setWindowTitle(WindowId window, const char* title) override;
    bool setFullScreen(WindowId window, bool fullScreen) override;
    bool isFullScreen(WindowId window) const override;
    void setWindowIcon(WindowId window, const std::uint32_t* argb, int width, int height) override;
    void setUserData(WindowId window, void* data) override;
    void* userData(WindowId window) const override;
    bool cursorPos(WindowId window, int* x, int* y) const override;
    bool drawableSize(WindowId, int* width, int* height) const override {
        if (drawableWidth_ <= 0 || !width || !height) return false;
        *width = drawableWidth_;
        *height = drawableHeight_;
        return true;
    }
    void captureMouse(bool capture) override { captured_ = capture; }
    void setTextInput(bool on) override { textInput_ = on; }
    bool textInput() const { return textInput_; }
    bool pollMessage(Message* out) override;
    void waitMessage() override;
    // Returns at once with the virtual clock unchanged, so a test's frames
    // go on as they are counted; the waits asked for are kept.
    void waitMessageFor(int milliseconds) override { timedWaits_.push_back(milliseconds); }
    const std::vector<int>& timedWaits() const { return timedWaits_; }
    void clearTimedWaits() { timedWaits_.clear(); }
    void postQuit() override;
    PixelFormat desktopFormat() const override { return desktop_; }
    void present(WindowId window, const FrameView& frame) override;
    std::int64_t counter() override { return counter_; }
    std::int64_t counterFrequency() const override { return frequency_; }
    std::int64_t calendarTime() const override { return calendar_; }
    MessageBoxResult messageBox(const char* caption, const char* text) override;
    bool openUrl(const char* url) override;
    bool takeFailedUrl(std::string& url) override;
    bool openAudio(int rate, AudioPull pull) override;
    void closeAudio() override;
    void setAudioPlaying(bool playing) override { audioPlaying_ = playing; }
    // What the mixer last said: a real device would rest while false.
    bool audioPlaying() const { return audioPlaying_; }
    void lockAudio() override {}
    void unlockAudio() override {}
    std::string executableDir() const override { return exeDir_; }

    static constexpr std::int64_t kFrequency = 1000000;  // counter ticks per second

private:
    void releaseDueMessages();

    PixelFormat desktop_;
    std::map<WindowId, HeadlessWindow> windows_;
    WindowId nextWindow_ = 1;
    std::deque<Message> queue_;
    std::multimap<int, Message> scheduled_;
    std::deque<PresentedFrame> frames_;
    // Each window's picture as a screen holds it: a present changes only
    // the rectangles it names, so a kept frame shows what a real window
    // would after partial presents.
    std::map<WindowId, PresentedFrame> pictures_;
    std::size_t history_ = 8;
    int presents_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::int64_t counter_ = 0;
    std::vector<int> timedWaits_;
    bool textInput_ = false;
    std::int64_t step_ = 0;
    std::int64_t frequency_ = kFrequency;
    std::int64_t calendar_ = 1700000000;
    std::function<void()> idle_;
    std::function<void(const PresentedFrame&)> presentHook_;
    std::vector<std::string> boxes_;
    std::vector<std::string> urls_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    bool captured_ = false;
    bool audioAvailable_ = true;
    bool urlHandler_ = true;
    bool urlHandlerFails_ = false;
    std::vector<std::string> failedUrls_;
    bool windowsFail_ = false;
    int audioRate_ = 0;
    AudioPull pull_;
    std::atomic<bool> audioPlaying_{false};
    std::string exeDir_;
};

}  // namespace qf::platform
