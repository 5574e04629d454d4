/*
 * Connects a platform window with the surfaces its screen is drawn to. Drawing sent to the window
 * goes to the mixing surface once there is one, and to the display device otherwise. The mixing
 * surface is made when the first screen with several layers is set, and it then serves later
 * screens too. The platform window's user data points back at the object, from setHwnd until the
 * destructor.
 */
#include "framework/core/window.h"

#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/frame_damage.h"
#include "framework/core/layer_surface_pool.h"
#include "framework/core/trace_log.h"
#include "framework/core/win_surface.h"
#include "framework/core/window_screen.h"
#include "framework/platform/platform.h"

_QF_WindowI::_QF_WindowI(_QF_DisplayDeviceI* device, int surfaceWidth, int surfaceHeight,
                         int windowWidth, int windowHeight, QF_HWND hwnd)
    : application_(device ? device->getApplication() : nullptr),
      device_(device),
      surfaceWidth_(surfaceWidth),
      surfaceHeight_(surfaceHeight),
      windowWidth_(windowWidth),
      windowHeight_(windowHeight),
      hwnd_(hwnd) {
    logStartup("_QF_WindowI::constructor: hwnd=%d\n", static_cast<int>(hwnd));
    if (hwnd) setHwnd(hwnd);
    pool_ = new LayerSurfacePool(device ? device->getPrimarySurface() : nullptr, surfaceWidth,
                                 surfaceHeight, true);
    pool_->createBaseSurface();
}

_QF_WindowI::~_QF_WindowI() {
    logBlit("_QF_WindowI::~_QF_WindowI - destroying %d\n",
            static_cast<int>(reinterpret_cast<std::intptr_t>(this)));
    screen_ = nullptr;
    if (device_) {
        device_->releaseWindow(this);
    } else {
        logBlit("_QF_WindowI::~_QF_WindowI - No display device!\n");
    }
    if (qf::platform::Platform* platform = qf::platform::current()) {
        // Another object may have registered itself for the same handle since, and its pointer
        // must stay.
        if (platform->userData(hwnd_) == this) platform->setUserData(hwnd_, nullptr);
    }
    delete mixing_;
    delete pool_;
}

void _QF_WindowI::setScreen(QF_WindowScreen* screen) {
    screen_ = screen;
    if (!screen) return;
    if (!mixing_ && screen->hasSeveralLayers() && device_) {
        mixing_ =
            QF_ddSurface::createOffscreen(device_, surfaceWidth_, surfaceHeight_, nullptr, false, 0,
                                          "mixingSurface", device_->getPrimarySurface());
        // The scale may have been set before this surface existed; setPictureScale only remembers
        // it then.
        if (mixing_) mixing_->setScale(pictureScale_);
        // Frames that repeat the last one are then not drawn again.
        if (mixing_ && qf::frame::partialPresent()) mixing_->startRecording();
    }
    // Comes last, so that the screen can already find the mixing surface when it enters.
    screen->enteringWindow(this);
}

void _QF_WindowI::setPictureScale(int scale) {
    // A scale below 1 is ignored and the present one stays.
    if (scale < 1) return;
    pictureScale_ = scale;
    if (mixing_) mixing_->setScale(scale);
}

void _QF_WindowI::setHwnd(QF_HWND hwnd) {
    hwnd_ = hwnd;
    if (qf::platform::Platform* platform = qf::platform::current()) {
        platform->setUserData(hwnd, this);
    }
}

int _QF_WindowI::hasBackBuffer() {
    // Drawing ends in the mixing surface here, so the device's back buffer does not count.
    if (mixing_) return 0;
    return device_ ? device_->hasBackBuffer() : 0;
}

int _QF_WindowI::bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                              std::uint32_t flags) {
    // Any failure code of the mixing surface becomes -1, while the device's result below is passed
    // on as it is.
    if (mixing_) return mixing_->bltRectangle(source, srcRect, dstRect, flags) == 0 ? 0 : -1;
    return device_ ? device_->bltRectangle(source, srcRect, dstRect, flags) : -1;
}

_QF_WindowI* QF_Window::impl() const { return implOf<_QF_WindowI>(this); }

void QF_Window::show() {
    _QF_WindowI* window = impl();
    qf::platform::Platform* platform = qf::platform::current();
    if (window && platform) platform->showWindow(window->getHwnd());
}

QF_HWND QF_Window::getHwnd() const {
    _QF_WindowI* window = impl();
    return window ? window->getHwnd() : 0;
}
