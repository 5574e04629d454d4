/*
 * Hands a surface's pixels to the platform for one window and remembers which version of the
 * surface that window shows. Both public ways to show end in showPixels, which describes the
 * pixels in a FrameView and calls present. The version noted afterwards is what windowIsCurrent
 * compares, so drawing has to be finished before the surface is shown.
 */
#include "framework/core/win_surface.h"

#include "framework/core/trace_log.h"
#include "framework/platform/platform.h"

QF_WinSurfaceI::QF_WinSurfaceI(_QF_DisplayDeviceI* device, const DDSURFACEDESC& desc,
                               const char* name, QF_HWND window)
    : QF_ddSurface(device, desc, name), window_(window) {
    logStartup("QF_WinSurfaceI: constructor - hwnd=%d, surfaceName=%s\n", static_cast<int>(window),
               getName());
}

QF_WinSurfaceI* QF_WinSurfaceI::createWindowed(_QF_DisplayDeviceI* device,
                                               const DDSURFACEDESC* desc, const char* name,
                                               QF_HWND window) {
    if (!desc) return nullptr;
    auto* surface = new QF_WinSurfaceI(device, *desc, name, window);
    // An empty pixel buffer is the sign that the base class could not set the surface up.
    if (surface->pixels_.empty()) {
        logBlit("  QF_ddSurface(%s): createWindowed - FAILED\n", surface->getName());
        delete surface;
        return nullptr;
    }
    logBlit("  QF_ddSurface(%s): createWindowed - %d x %d, hwnd=%d\n", surface->getName(),
            surface->width_, surface->height_, static_cast<int>(window));
    return surface;
}

void QF_WinSurfaceI::show(const std::vector<qf::platform::FrameRect>* changed) {
    showPixels(*this, changed);
}

void QF_WinSurfaceI::showFrom(const QF_ddSurface& picture,
                              const std::vector<qf::platform::FrameRect>* changed) {
    showPixels(picture, changed);
}

void QF_WinSurfaceI::showPixels(const QF_ddSurface& picture,
                                const std::vector<qf::platform::FrameRect>* changed) {
    qf::platform::Platform* platform = qf::platform::current();
    const std::uint8_t* pixels = picture.pixels();
    // Leaving here keeps shownVersion_ as it was, so a frame that could not be sent does not count
    // as shown.
    if (!platform || picture.getPixelWidth() <= 0 || !pixels) return;
    qf::platform::FrameView view;
    view.pixels = pixels;
    view.width = picture.getPixelWidth();
    view.height = picture.getPixelHeight();
    view.pitch = picture.getPitch();
    view.format = picture.getPixelFormat();
    if (changed) {
        view.changed = changed->data();
        view.changedCount = static_cast<int>(changed->size());
        // data() of an empty vector may be null, which would mean "all".
        static const qf::platform::FrameRect kNone{};
        if (!view.changed) view.changed = &kNone;
    }
    platform->present(window_, view);
    // This is the version of this surface even when the pixels came from another one through
    // showFrom; later writes to `picture` do not change what windowIsCurrent answers.
    shownVersion_ = version_;
}
