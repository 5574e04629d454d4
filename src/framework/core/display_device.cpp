/*
 * Ties a platform window to the primary surface it is shown through and to the framework windows
 * drawn on it. createDisplayDevice() makes the platform window first, because the primary and the
 * main window are built on its handle, and then wraps the results in the public handles. Those
 * handles forward to the implementation and do nothing, or answer 0 or false, without one. Colours
 * and blits go through the primary, so its pixel format decides the raw values, and a switch of
 * screen mode makes it again.
 */
#include "framework/core/display_device.h"

#include <algorithm>

#include "framework/core/application.h"
#include "framework/core/pixel_format.h"
#include "framework/core/trace_log.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "framework/platform/platform.h"

_QF_DisplayDeviceI::_QF_DisplayDeviceI(_QF_ApplicationI* application, int width, int height,
                                       QF_HWND windowed)
    : application_(application), width_(width), height_(height), windowed_(windowed) {
    qf::platform::Platform* platform = qf::platform::current();
    desktopDepth_ = platform ? platform->desktopFormat().bitsPerPixel : 0;
    logStartup("The desktop pixel depth is %d bits per pixel\n", desktopDepth_);
    DDSURFACEDESC desc;
    desc.flags = DDSD_CAPS;
    desc.caps = DDSCAPS_PRIMARYSURFACE;
    primary_ = QF_WinSurfaceI::createWindowed(this, &desc, "primaryWindowed", windowed);
    // Without a primary there is nothing to show; the creation function
    // reports the failure.
    if (!primary_) return;
    current_ = new _QF_WindowI(this, width, height, width, height, windowed);
    // The main window goes in first; setFullScreen() takes the front of the list as the main one.
    windows_.push_back(current_);
}

_QF_DisplayDeviceI::~_QF_DisplayDeviceI() {
    // Set before the windows are deleted, so that releaseWindow() leaves the list alone while the
    // loop walks it.
    destroying_ = true;
    for (_QF_WindowI* window : windows_) delete window;
    windows_.clear();
    delete primary_;
}

int _QF_DisplayDeviceI::getBitsPerPixel() const {
    return primary_ ? primary_->getPixelFormat().bitsPerPixel : 0;
}

// The order counts: the platform switches before the primary is made again, and the new primary is
// given the window's handle last. Without a platform only the device's own state and surfaces
// change.
void _QF_DisplayDeviceI::setFullScreen(bool fullScreen) {
    qf::platform::Platform* platform = qf::platform::current();
    if (platform) desktopDepth_ = platform->desktopFormat().bitsPerPixel;
    _QF_WindowI* main = windows_.empty() ? nullptr : windows_.front();
    if (main) main->setHwnd(fullScreen ? getFullScreenHwnd() : getWindowedHwnd());
    // The platform keeps the window's place and framed size for the way
    // back to windowed.
    if (platform) platform->setFullScreen(windowed_, fullScreen);
    fullScreen_ = fullScreen;
    restoreSurfaces();
    if (primary_ && main) primary_->setWindow(main->getHwnd());
}

void _QF_DisplayDeviceI::restoreSurfaces() {
    if (primary_) primary_->recreate();
}

std::uint32_t _QF_DisplayDeviceI::colourToPixel(const QF_Colour& colour) const {
    return primary_ ? qf::pixels::fromColour(primary_->getPixelFormat(), colour) : 0;
}

// The output needs room for 256 values; with no colours it is filled with zeros.
void _QF_DisplayDeviceI::paletteToPixels(const QF_Colour* colours, std::uint32_t* pixels) const {
    if (!pixels) return;
    for (int i = 0; i < 256; ++i) pixels[i] = colours ? colourToPixel(colours[i]) : 0;
}

void _QF_DisplayDeviceI::dibColourTableToPixels(const QF_Colour* table, int count,
                                                std::uint32_t* pixels) const {
    if (!pixels) return;
    // Clearing first gives the entries past count their zero. A count of 16 converts entries 0 to
    // 15, -3 converts none and 300 stops at 256.
    std::fill(pixels, pixels + 256, 0u);
    if (!table) return;
    count = std::clamp(count, 0, 256);
    for (int i = 0; i < count; ++i) pixels[i] = colourToPixel(table[i]);
}

// Null and windows already listed are ignored; a window listed twice would be deleted twice by the
// destructor.
void _QF_DisplayDeviceI::adoptWindow(_QF_WindowI* window) {
    if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
        windows_.push_back(window);
    }
}

void _QF_DisplayDeviceI::releaseWindow(_QF_WindowI* window) {
    if (destroying_) return;
    logBlit("_QF_DisplayDeviceI::releaseWindow - %d\n",
            static_cast<int>(reinterpret_cast<std::intptr_t>(window)));
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    // Done after the removal, so the front window that takes over cannot be the one leaving.
    if (current_ == window) current_ = windows_.empty() ? nullptr : windows_.front();
}

// Without a primary the answer is -1, the value of DDERR_GENERIC.
int _QF_DisplayDeviceI::bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                                     std::uint32_t flags) {
    return primary_ ? primary_->bltRectangle(source, srcRect, dstRect, flags) : -1;
}

QF_DisplayDevice::~QF_DisplayDevice() { delete getImplementation(); }

_QF_DisplayDeviceI* QF_DisplayDevice::impl() const { return implOf<_QF_DisplayDeviceI>(this); }

QF_DisplayDevice* QF_DisplayDevice::createDisplayDevice(QF_Application* application, int width,
                                                        int height, QF_Window** window) {
    // Cleared before any check, so each failure below leaves the caller with null.
    if (window) *window = nullptr;
    auto* app = implOf<_QF_ApplicationI>(application);
    qf::platform::Platform* platform = qf::platform::current();
    if (!app || !platform || width <= 0 || height <= 0) return nullptr;
    const QF_HWND hwnd = platform->createWindow(app->getTitle(), width, height);
    if (!hwnd) return nullptr;
    auto* device = new _QF_DisplayDeviceI(app, width, height, hwnd);
    if (!device->getPrimarySurface()) {
        delete device;
        // The device's destructor does not destroy the platform window, so it is done here, after
        // the device that uses the handle is gone.
        platform->destroyWindow(hwnd);
        return nullptr;
    }
    auto* handle = new QF_DisplayDevice;
    handle->attachImplementation(device);
    if (window && device->getCurrentWindow()) {
        *window = new QF_Window;
        (*window)->attachImplementation(device->getCurrentWindow());
    }
    return handle;
}

void QF_DisplayDevice::setFullScreen(bool fullScreen) {
    if (auto* device = impl()) device->setFullScreen(fullScreen);
}

// Without a device or a platform the answer is false and both sizes stay as they were.
bool QF_DisplayDevice::drawableSize(int* width, int* height) const {
    auto* device = impl();
    qf::platform::Platform* platform = qf::platform::current();
    return device && platform && platform->drawableSize(device->getWindowedHwnd(), width, height);
}

// Reaches the windows listed at the moment of the call.
void QF_DisplayDevice::setPictureScale(int scale) {
    if (auto* device = impl())
        for (_QF_WindowI* window : device->getWindows()) window->setPictureScale(scale);
}

int QF_DisplayDevice::getBitsPerPixel() const {
    auto* device = impl();
    return device ? device->getBitsPerPixel() : 0;
}
