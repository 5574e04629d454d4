// The process's application object: window procedure, callbacks and the
// frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/object.h"
#include "framework/core/shown_frame.h"
#include "framework/core/still_wait.h"
#include "framework/core/window_handle.h"
#include "framework/platform/platform.h"

class _QF_DisplayDeviceI;
class _QF_WindowI;
class QF_WinSurfaceI;
class QF_ddSurface;
namespace qf::frame {
struct FrameEnd;
}  // namespace qf::frame
class QF_DisplayDevice;
class QF_WindowScreen;

class _QF_ApplicationI : public QF_Implementation {
public:
    explicit _QF_ApplicationI(void* instance);
    ~_QF_ApplicationI() override;

    // The application the window procedure talks to, or null.
    static _QF_ApplicationI* current();

    void* getInstance() const { return instance_; }
    void setTitle(const char* title);
    const char* getTitle() const { return title_.c_str(); }
    void setDisplayDevice(_QF_DisplayDeviceI* device) { device_ = device; }
    _QF_DisplayDeviceI* getDisplayDevice() const { return device_; }
    void setUpdateCallback(QF_Callback* callback) { update_ = callback; }
    void setPostRenderCallback(QF_Callback* callback) { postRender_ = callback; }
    void setCloseCallback(QF_Callback* callback) { close_ = callback; }
    // Receives every game-controller message, whichever screen has input.
    using PadHandler = std::function<void(const qf::platform::Message& message)>;
    void setPadHandler(PadHandler handler) { padHandler_ = handler; }
    // Called when the window's size changes (full screen on or off too).
    using SizeHandler = std::function<void()>;
    void setSizeHandler(SizeHandler handler) { sizeHandler_ = handler; }
    // Called when the player presses the desktop's full-screen keys.
    void setFullScreenKeyCallback(QF_Callback* callback) { fullScreenKey_ = callback; }
    // While set, this screen receives keyboard and mouse input instead of
    // the window's own screen.
    void setInputScreen(QF_WindowScreen* screen) { inputScreen_ = screen; }
    QF_WindowScreen* getInputScreen() const { return inputScreen_; }
    bool isActive() const { return active_; }
    // How long, in milliseconds, the picture will certainly stand still
    // unless input comes: 0 when something moves now. The loop waits that
    // long (at most a second) for a message instead of drawing frames that
    // repeat (qf::frame::StillWait says when).
    using StillTime = std::function<double()>;
    void setStillTimeQuery(StillTime query) { stillTime_ = query; }

    // Runs frames until quit is asked for; clears the request on the way out.
    void run();
    void quit() { quit_ = true; }

    // The body of the window procedure of every framework window.
    std::intptr_t WindowProc(QF_HWND hwnd, const qf::platform::Message& message);
    // Copies the finished frame to the screen.
    void presentFrame();
    // Presenting a picture mixed at a larger scale.
    void presentScaled(QF_WinSurfaceI& primary, const QF_ddSurface& mixing,
                       const qf::frame::FrameEnd& end);

private:
    void dispatch(const qf::platform::Message& message);
    void defaultProcessing(_QF_WindowI* window, const qf::platform::Message& message);
    void updateStep();
    // `input`: messages came before this frame.
    void waitWhileStill(qf::platform::Platform* platform, bool input);
    void postRenderStep();
    void forgetShownPicture();

    void* instance_;
    _QF_DisplayDeviceI* device_ = nullptr;
    std::string title_ = "Application";
    QF_Callback* update_ = nullptr;
    QF_Callback* postRender_ = nullptr;
    QF_Callback* close_ = nullptr;
    PadHandler padHandler_ = nullptr;
    SizeHandler sizeHandler_ = nullptr;
    StillTime stillTime_ = nullptr;
    bool lastRepeated_ = false;  // the last frame presented repeated the one before
    qf::frame::StillWait stillWait_;
    QF_Callback* fullScreenKey_ = nullptr;
    QF_WindowScreen* inputScreen_ = nullptr;
    std::int64_t lastCounter_ = 0;
    std::int64_t frequency_ = 1;
    std::vector<qf::platform::FrameRect> changed_;  // reused frame to frame
    qf::frame::ShownFrame shownScaled_;             // what a scaled frame last sent
    // The window was last sent pixels straight from the mixing surface, so
    // the primary no longer holds what it shows.
    bool primaryBehind_ = false;
    bool active_ = true;
    bool quit_ = false;
};

class QF_Application : public QF_Object {
public:
    ~QF_Application() override;

    // Builds the application for a module instance (ignored on Linux).
    static QF_Application* createApplication(void* instance);

    void setTitle(const char* title);
    void setDisplayDevice(QF_DisplayDevice* device);
    void setUpdateCallback(QF_Callback* callback);
    void setPostRenderCallback(QF_Callback* callback);
    void setCloseCallback(QF_Callback* callback);
    void run();
    void quit();

private:
    _QF_ApplicationI* impl() const;
};
