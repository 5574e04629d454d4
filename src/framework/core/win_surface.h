// The primary surface and what its window already shows: the side of the
// damage that presenting needs (a frame is sent whole, or only where it
// changed while the window still shows the rest).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/dd_surface.h"
#include "framework/core/window_handle.h"
#include "framework/platform/types.h"

// The buffer the platform shows in a window.
class QF_WinSurfaceI : public QF_ddSurface {
public:
    QF_WinSurfaceI(_QF_DisplayDeviceI* device, const DDSURFACEDESC& desc, const char* name,
                   QF_HWND window);
    // The surface shown in `window`; null on failure.
    static QF_WinSurfaceI* createWindowed(_QF_DisplayDeviceI* device, const DDSURFACEDESC* desc,
                                          const char* name, QF_HWND window);

    void setWindow(QF_HWND window) { window_ = window; }
    QF_HWND getWindow() const { return window_; }
    // Hands the buffer to the platform to show in the window, all of it, or
    // only `changed` when the window already shows the rest.
    void show(const std::vector<qf::platform::FrameRect>* changed = nullptr);
    // The same with the pixels of `picture` (of any scale; `changed` in its
    // pixels), handed to the platform without a copy into this buffer.
    void showFrom(const QF_ddSurface& picture, const std::vector<qf::platform::FrameRect>* changed);
    // The window shows these pixels as they are now: only a later write
    // that show() is not told of makes it stale.
    bool windowIsCurrent() const { return shownVersion_ == version_; }
    // The window lost its picture (exposed, resized, switched).
    void forgetShown() { shownVersion_ = 0; }

private:
    void showPixels(const QF_ddSurface& picture,
                    const std::vector<qf::platform::FrameRect>* changed);

    QF_HWND window_;
    std::uint64_t shownVersion_ = 0;
};
