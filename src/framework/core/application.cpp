#include "framework/core/application.h"

#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/frame_damage.h"
#include "framework/core/trace_log.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "framework/core/window_screen.h"

using qf::platform::Message;
using qf::platform::MessageKind;
using qf::platform::Platform;

namespace {
// The application made last; the destructor of an older one leaves it alone.
_QF_ApplicationI* g_application = nullptr;
}

_QF_ApplicationI::_QF_ApplicationI(void* instance) : instance_(instance) {
    g_application = this;
    // Both window kinds share the one window procedure; only the log line of
    // the second registration remains of the class registration.
    logStartup("Registering window class: TZ FullScreen\n");
}

_QF_ApplicationI::~_QF_ApplicationI() {
    if (g_application == this) g_application = nullptr;
}

_QF_ApplicationI* _QF_ApplicationI::current() { return g_application; }

void _QF_ApplicationI::setTitle(const char* title) { title_ = title ? title : ""; }

void _QF_ApplicationI::run() {
    Platform* platform = qf::platform::current();
    if (!platform) return;
    lastCounter_ = platform->counter();
    frequency_ = platform->counterFrequency();
    if (frequency_ <= 0) frequency_ = 1;
    stillWait_ = qf::frame::StillWait{};
    for (;;) {
        Message message;
        bool input = false;
        while (platform->pollMessage(&message)) {
            if (message.kind == MessageKind::Quit) {
                quit_ = true;
                break;
            }
            input = true;
            dispatch(message);
        }
        if (quit_) {
            quit_ = false;
            return;
        }
        if (active_) {
            updateStep();
            postRenderStep();
            presentFrame();
            waitWhileStill(platform, input);
        } else {
            // Waiting costs nothing; the counter is read on both sides of the
            // wait so that the inactive time is never reported as elapsed.
            lastCounter_ = platform->counter();
            platform->waitMessage();
            lastCounter_ = platform->counter();
        }
    }
}

void _QF_ApplicationI::waitWhileStill(Platform* platform, bool input) {
    if (!stillTime_) return;
    const double nowMs =
        static_cast<double>(platform->counter()) * 1000.0 / static_cast<double>(frequency_);
    // The game is asked only when a wait may follow.
    const double still = stillWait_.mayWait(lastRepeated_, input, nowMs) ? stillTime_() : 0.0;
    const int wait = stillWait_.afterFrame(lastRepeated_, input, still, nowMs);
    if (wait > 0) platform->waitMessageFor(wait);
}

void _QF_ApplicationI::updateStep() {
    if (!update_) return;
    const std::int64_t previous = lastCounter_;
    lastCounter_ = qf::platform::current()->counter();
    // Milliseconds since the previous step: at 10,000,000 counts a second, 160,000 counts give 16.
    const long double elapsed =
        static_cast<long double>(lastCounter_ - previous) * 1000.0L / frequency_;
    update_->invoke(static_cast<float>(elapsed), true);
}

void _QF_ApplicationI::postRenderStep() {
    if (postRender_) postRender_->invoke(0.0f, true);
}

void _QF_ApplicationI::presentFrame() {
    lastRepeated_ = false;
    if (!device_) return;
    QF_WinSurfaceI* primary = device_->getPrimarySurface();
    _QF_WindowI* window = device_->getCurrentWindow();
    if (!primary || !window) return;
    // A change of the desktop's format loses the primary: make it again.
    if (primary->isLost()) device_->restoreSurfaces();
    QF_ddSurface* mixing = window->getMixingSurface();
    // Draws what the frame kept, where it can differ from the last frame.
    const qf::frame::FrameEnd end = mixing ? mixing->endFrame() : qf::frame::FrameEnd{};
    lastRepeated_ = end.repeated;
    if (mixing && mixing->getScale() != 1) {
        presentScaled(*primary, *mixing, end);
        return;
    }
    if (mixing && qf::frame::partialPresent() && primary->windowIsCurrent() &&
        mixing->getPixelFormat() == primary->getPixelFormat() &&
        mixing->getWidth() == primary->getWidth() && mixing->getHeight() == primary->getHeight()) {
        if (end.repeated) {
            changed_.clear();
            primary->show(&changed_);
            return;
        }
        if (end.damage) {
            // Only the damaged tiles can differ from what the window shows:
            // they go to it from the mixing surface as they are, with no
            // copy into the primary and no comparison.
            end.damage->rectangles(&changed_);
            primary->showFrom(*mixing, &changed_);
            primaryBehind_ = true;
            return;
        }
        int shownPitch = 0;
        std::uint8_t* shown = primary->lock(&shownPitch);
        const int bytes = primary->getPixelFormat().bytesPerPixel();
        if (primaryBehind_) {
            // Nothing to compare with: the frame goes whole, and the primary
            // holds it from now on.
            qf::pixels::copyRect({shown, shownPitch}, {mixing->pixels(), mixing->getPitch()},
                                 primary->getWidth(), primary->getHeight(), bytes);
            primary->unlock();
            primaryBehind_ = false;
            primary->show();
            return;
        }
        // The primary holds what the window shows (the last frame): send
        // only what differs.
        qf::frame::copyChanged({shown, shownPitch}, {mixing->pixels(), mixing->getPitch()},
                               primary->getWidth(), primary->getHeight(), bytes, &changed_);
        primary->unlock();
        primary->show(&changed_);
        return;
    }
    primaryBehind_ = false;
    if (mixing) {
        // The picture is always 640 by 480, whatever the window's size.
        const RECT rect{0, 0, 640, 480};
        primary->bltRectangle(mixing, &rect, &rect, 0);
    }
    primary->show();
}

void _QF_ApplicationI::presentScaled(QF_WinSurfaceI& primary, const QF_ddSurface& mixing,
                                     const qf::frame::FrameEnd& end) {
    // The mixing surface goes to the window as it is, in one copy: only
    // where the frame may have changed, in its pixels, while the window
    // still shows the last one.
    // The primary keeps none of these pixels.
    primaryBehind_ = true;
    const bool partial =
        qf::frame::partialPresent() && primary.windowIsCurrent() && (end.repeated || end.damage);
    if (!partial) {
        primary.showFrom(mixing, nullptr);
        shownScaled_.forget();
        return;
    }
    if (end.repeated) {
        changed_.clear();
    } else {
        // Of the damaged tiles only those that differ from the frame the
        // window shows: scaling is the dear part of presenting.
        shownScaled_.changedWithin({mixing.pixels(), mixing.getPitch()}, mixing.getPixelWidth(),
                                   mixing.getPixelHeight(), mixing.getPixelFormat().bytesPerPixel(),
                                   mixing.getScale(), *end.damage, &changed_, end.parts);
    }
    primary.showFrom(mixing, &changed_);
}

void _QF_ApplicationI::forgetShownPicture() {
    if (QF_WinSurfaceI* primary = device_ ? device_->getPrimarySurface() : nullptr) {
        primary->forgetShown();
    }
}

void _QF_ApplicationI::dispatch(const Message& message) {
    // Every framework window shares this one procedure.
    WindowProc(message.window, message);
}

std::intptr_t _QF_ApplicationI::WindowProc(QF_HWND hwnd, const Message& message) {
    Platform* platform = qf::platform::current();
    auto* window = platform ? static_cast<_QF_WindowI*>(platform->userData(hwnd)) : nullptr;
    if (!window) return 0;
    QF_WindowScreen* screen = inputScreen_ ? inputScreen_ : window->getScreen();

    switch (message.kind) {
        case MessageKind::Activate:
            active_ = true;
            return 0;
        case MessageKind::Deactivate:
            active_ = false;
            if (update_) {
                update_->invoke(0.0f, false);
                presentFrame();
            }
            return 0;
        case MessageKind::Paint:
            // The window lost its picture: the next present sends it all.
            forgetShownPicture();
            if (screen) {
                logBlit("  _QF_ApplicationI::WindowProc: WM_PAINT\n");
                presentFrame();
            }
            return 0;
        case MessageKind::Size:
            forgetShownPicture();
            if (sizeHandler_) sizeHandler_();
            return 0;
        case MessageKind::Close:
            if (close_) close_->invoke(0.0f, active_);
            defaultProcessing(window, message);
            return 0;
        case MessageKind::KeyDown:
            if (screen) screen->onKeyDown(message.wParam, message.lParam);
            return 0;
        case MessageKind::KeyUp:
            if (screen) screen->onKeyUp(message.wParam, message.lParam);
            return 0;
        case MessageKind::Char:
            if (screen) screen->onChar(message.wParam, message.lParam);
            return 0;
        case MessageKind::MouseMove:
            if (screen) screen->onMouseMove(message.x, message.y);
            return 0;
        case MessageKind::LButtonDown:
            if (screen) screen->onLeftDown(message.x, message.y);
            return 0;
        case MessageKind::LButtonUp:
            if (screen) screen->onLeftUp(message.x, message.y);
            return 0;
        case MessageKind::RButtonDown:
            if (screen) screen->onRightDown(message.x, message.y);
            return 0;
        case MessageKind::RButtonUp:
            if (screen) screen->onRightUp(message.x, message.y);
            return 0;
        case MessageKind::PadDown:
        case MessageKind::PadUp:
        case MessageKind::PadAdded:
        case MessageKind::PadRemoved:
            if (padHandler_) padHandler_(message);
            return 0;
        case MessageKind::ToggleFullScreen:
            if (fullScreenKey_) fullScreenKey_->invoke(0.0f, active_);
            return 0;
        case MessageKind::Quit:
            return 0;
    }
    return 0;
}

void _QF_ApplicationI::defaultProcessing(_QF_WindowI* window, const Message& message) {
    if (message.kind != MessageKind::Close) return;
    // Closing destroys the window; a top-level window's end ends the loop.
    if (!window->isChild()) quit_ = true;
}

// The handle owns its implementation, so callers delete just the handle.
QF_Application::~QF_Application() { delete getImplementation(); }

_QF_ApplicationI* QF_Application::impl() const { return implOf<_QF_ApplicationI>(this); }

QF_Application* QF_Application::createApplication(void* instance) {
    auto* impl = new _QF_ApplicationI(instance);
    auto* handle = new QF_Application;
    handle->attachImplementation(impl);
    return handle;
}

void QF_Application::setTitle(const char* title) {
    if (auto* app = impl()) app->setTitle(title);
}

void QF_Application::setDisplayDevice(QF_DisplayDevice* device) {
    auto* app = impl();
    auto* deviceImpl = implOf<_QF_DisplayDeviceI>(device);
    // A null handle or one without an implementation leaves the current device in place, so this
    // call cannot clear it.
    if (app && deviceImpl) app->setDisplayDevice(deviceImpl);
}

void QF_Application::setUpdateCallback(QF_Callback* callback) {
    if (auto* app = impl()) app->setUpdateCallback(callback);
}

void QF_Application::setPostRenderCallback(QF_Callback* callback) {
    if (auto* app = impl()) app->setPostRenderCallback(callback);
}

void QF_Application::setCloseCallback(QF_Callback* callback) {
    if (auto* app = impl()) app->setCloseCallback(callback);
}

void QF_Application::run() {
    if (auto* app = impl()) app->run();
}

void QF_Application::quit() {
    if (auto* app = impl()) app->quit();
}
