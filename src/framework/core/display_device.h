// The display device: the game's top-level window, the primary surface it
// is shown through, and the list of framework windows.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/bltter.h"
#include "framework/core/object.h"
#include "framework/core/rect.h"
#include "framework/core/window_handle.h"

class _QF_ApplicationI;
class QF_Application;
class QF_Window;
class QF_WinSurfaceI;
class _QF_WindowI;

class _QF_DisplayDeviceI : public QF_Bltter {
public:
    _QF_DisplayDeviceI(_QF_ApplicationI* application, int width, int height, QF_HWND windowed);
    ~_QF_DisplayDeviceI() override;

    // Our platform has one top-level window that goes desktop full screen,
    // so both names answer it.
    QF_HWND getWindowedHwnd() const { return windowed_; }
    QF_HWND getFullScreenHwnd() const { return windowed_; }
    QF_WinSurfaceI* getPrimarySurface() const { return primary_; }
    _QF_WindowI* getCurrentWindow() const { return current_; }
    _QF_ApplicationI* getApplication() const { return application_; }
    int getBitsPerPixel() const;
    // Bits per pixel of the desktop, read at construction and at every
    // switch between windowed and full screen.
    int getDesktopDepth() const { return desktopDepth_; }
    const std::vector<_QF_WindowI*>& getWindows() const { return windows_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool fullScreen);
    // Makes the primary surface again in the desktop's current format.
    void restoreSurfaces();
    // Raw pixels of the primary's format; 0 when it has no colour masks.
    std::uint32_t colourToPixel(const QF_Colour& colour) const;
    // 256 colours in, 256 pixel values out.
    void paletteToPixels(const QF_Colour* colours, std::uint32_t* pixels) const;
    // Up to 256 entries of a picture's colour table; `pixels` receives 256
    // values, zero past `count`.
    void dibColourTableToPixels(const QF_Colour* table, int count, std::uint32_t* pixels) const;
    // Appends a further window to the list; the device owns it from now on.
    void adoptWindow(_QF_WindowI* window);
    // Called by a window that is being destroyed.
    void releaseWindow(_QF_WindowI* window);

    int hasBackBuffer() override { return 0; }
    int bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                     std::uint32_t flags) override;

private:
    _QF_ApplicationI* application_;
    int width_;
    int height_;
    QF_HWND windowed_;
    int desktopDepth_ = 0;
    bool fullScreen_ = false;
    QF_WinSurfaceI* primary_ = nullptr;
    std::vector<_QF_WindowI*> windows_;
    _QF_WindowI* current_ = nullptr;
    bool destroying_ = false;
};

class QF_DisplayDevice : public QF_Object {
public:
    ~QF_DisplayDevice() override;

    // A windowed display device with its main window; `window` receives a
    // new handle of that window, or null when the device cannot be made.
    static QF_DisplayDevice* createDisplayDevice(QF_Application* application, int width, int height,
                                                 QF_Window** window);
    void setFullScreen(bool fullScreen);
    int getBitsPerPixel() const;
    // The real pixels the main window shows its picture on (see
    // Platform::drawableSize); false when they are not known.
    bool drawableSize(int* width, int* height) const;
    // Every window mixes its picture at `scale` from now on.
    void setPictureScale(int scale);

private:
    _QF_DisplayDeviceI* impl() const;
};
