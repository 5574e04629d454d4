// The platform layer: every service the framework needs from the operating
// system goes through this interface. Two backends fill it in (sdl/ and
// headless/); framework and game code see only this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/platform/types.h"

namespace qf::platform {

// Virtual key codes the framework uses (Windows-style numbering).
enum : std::uint32_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_F1 = 112,
};

enum class MessageKind : std::uint8_t {
    MouseMove,
    LButtonDown,
    LButtonUp,
    RButtonDown,
    RButtonUp,
    KeyDown,   // wParam: virtual key code
    KeyUp,     // wParam: virtual key code
    Char,      // wParam: character code (8 for Backspace, 13 for Enter)
    Activate,  // window gained focus
    Deactivate,
    Close,  // close button, or the session asked us to quit
    Paint,  // the window's picture must be shown again
    Size,
    Quit,              // posted by postQuit; ends the message loop
    ToggleFullScreen,  // the desktop's full-screen keys (F11, Alt+Enter)
    // Game controllers: wParam is a PadButton, lParam the controller's id.
    // The left stick arrives as the four directions.
    PadDown,
    PadUp,
    PadAdded,  // lParam: the controller's id
    PadRemoved,
};

// Buttons of a game controller, in the standard layout's positions.
enum PadButton : std::uint32_t {
    PAD_A = 0,
    PAD_B = 1,
    PAD_X = 2,
    PAD_Y = 3,
    PAD_BACK = 4,
    PAD_START = 5,
    PAD_UP = 6,
    PAD_DOWN = 7,
    PAD_LEFT = 8,
    PAD_RIGHT = 9,
};

struct Message {
    MessageKind kind = MessageKind::Quit;
    WindowId window = 0;
    // Mouse position in the 640 by 480 picture (signed: a captured drag can
    // leave the window).
    int x = 0;
    int y = 0;
    std::uint32_t wParam = 0;
    std::int32_t lParam = 0;  // key messages: repeat count in the low 16 bits
};

// A finished picture handed to the backend to show.
struct FrameView {
    const void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes per row
    PixelFormat format;
    // Where the picture differs from the one presented before; `pixels`
    // still holds all of it. Null: everything may have changed (the first
    // frame, a lost window picture); a list of none: nothing has.
    const FrameRect* changed = nullptr;
    int changedCount = 0;
};

// A framed window's outer place and its inner size, in desktop pixels.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

enum class MessageBoxResult { Ok, Failed };

// Fills `frames` interleaved stereo 16-bit frames at the opened rate.
using AudioPull = std::function<void(std::int16_t* out, int frames)>;

class Platform {
public:
    virtual ~Platform() = default;

    // A short name for logs and tests ("sdl", "headless").
    virtual const char* name() const = 0;

    // --- windows -------------------------------------------------------------
    // Creates a hidden top-level window whose picture is width by height.
    virtual WindowId createWindow(const char* title, int width, int height) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    virtual bool windowExists(WindowId window) const = 0;
    virtual void showWindow(WindowId window) = 0;
    virtual void setWindowTitle(WindowId window, const char* title) = 0;
    // Desktop full screen: the picture is scaled and letterboxed.
    virtual bool setFullScreen(WindowId window, bool fullScreen) = 0;
    virtual bool isFullScreen(WindowId window) const = 0;
    // The framed window's size and place on the desktop, kept while it is
    // full screen; false where windows have none.
    virtual bool windowPlace(WindowId, WindowPlace*) const { return false; }
    // Gives the framed window a size and place; a size under the picture's,
    // or a place on no display, is not taken.
    virtual void setWindowPlace(WindowId, const WindowPlace&) {}
    // The real pixels the window's picture is shown on: the desktop's size
    // when it is (or will be shown) full screen. False where none are known.
    virtual bool drawableSize(WindowId, int*, int*) const { return false; }
    // 32-bit ARGB pixels, row by row.
    virtual void setWindowIcon(WindowId window, const std::uint32_t* argb, int width,
                               int height) = 0;
    // One pointer-sized slot per window for the framework's back-reference.
    virtual void setUserData(WindowId window, void* data) = 0;
    virtual void* userData(WindowId window) const = 0;
    // Cursor position in picture coordinates; false when unknown.
    virtual bool cursorPos(WindowId window, int* x, int* y) const = 0;
    // Keeps mouse events coming while a button is held outside the window.
    virtual void captureMouse(bool capture) = 0;
    // Typed text comes as Char messages only while this is on: the input
    // method is opened for it, and costs nothing while nobody types.
    virtual void setTextInput(bool on) = 0;

    // --- messages ------------------------------------------------------------
    // Takes the next pending message; false when the queue is empty.
    virtual bool pollMessage(Message* out) = 0;
    // Blocks until a message is pending (used while the game is inactive).
    virtual void waitMessage() = 0;
    // Blocks until a message is pending or `milliseconds` have passed (used
    // while the picture stands still and nothing is due before then).
    virtual void waitMessageFor(int milliseconds) = 0;
    // Queues a Quit message.
    virtual void postQuit() = 0;

    // --- pictures --------------------------------------------------------------
    // Pixel format of the desktop the windows are shown on.
    virtual PixelFormat desktopFormat() const = 0;
    // Shows a finished picture in the window; paced to the display's refresh.
    // A backend may show more than the changed rectangles, never less.
    virtual void present(WindowId window, const FrameView& frame) = 0;

    // --- time ------------------------------------------------------------------
    virtual std::int64_t counter() = 0;
    virtual std::int64_t counterFrequency() const = 0;
    // Seconds since 1970, for random seeds.
    virtual std::int64_t calendarTime() const = 0;

    // --- desktop services ------------------------------------------------------
    virtual MessageBoxResult messageBox(const char* caption, const char* text) = 0;
    // Hands an address to the desktop's URL handler; never blocks the game.
    // False when no handler took it.
    virtual bool openUrl(const char* url) = 0;
    // An address a handler took and then failed to show, one per call;
    // false when there is none (asked once a frame).
    virtual bool takeFailedUrl(std::string& url) = 0;

    // --- sound -----------------------------------------------------------------
    // Starts pulling stereo 16-bit frames at `rate`; false without a device.
    virtual bool openAudio(int rate, AudioPull pull) = 0;
    virtual void closeAudio() = 0;
    // Whether anything plays: while nothing does, the device may stop
    // pulling (and waking a core) until this is true again. Called from any
    // thread, also from inside the pull; the device starts out resting.
    virtual void setAudioPlaying(bool playing) = 0;
    // Briefly blocks the pull so shared mixer state can change safely.
    virtual void lockAudio() = 0;
    virtual void unlockAudio() = 0;

    // --- files -----------------------------------------------------------------
    // Folder of the running program, with a trailing '/'; empty when unknown.
    virtual std::string executableDir() const = 0;
};

// The platform the framework runs on; set once by main or by a test.
Platform* current();
void setCurrent(Platform* platform);

}  // namespace qf::platform
