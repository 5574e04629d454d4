// A framework window: wraps a platform window and holds the mixing surface
// every layer of its screen draws into.
#pragma once

#include "framework/core/bltter.h"
#include "framework/core/object.h"
#include "framework/core/rect.h"
#include "framework/core/window_handle.h"

class _QF_ApplicationI;
class _QF_DisplayDeviceI;
class LayerSurfacePool;
class QF_Screen;
class QF_WindowScreen;

class _QF_WindowI : public QF_Bltter {
public:
    _QF_WindowI(_QF_DisplayDeviceI* device, int surfaceWidth, int surfaceHeight, int windowWidth,
                int windowHeight, QF_HWND hwnd);
    ~_QF_WindowI() override;

    // Shows `screen` in this window; null only clears it.
    void setScreen(QF_WindowScreen* screen);
    QF_ddSurface* getMixingSurface() const { return mixing_; }
    // Pixels of the mixing surface for each of the picture's (1 by
    // default); its content is lost on a change.
    void setPictureScale(int scale);
    int getPictureScale() const { return pictureScale_; }
    QF_WindowScreen* getScreen() const { return screen_; }
    _QF_DisplayDeviceI* getDisplayDevice() const { return device_; }
    _QF_ApplicationI* getApplication() const { return application_; }
    LayerSurfacePool* getSurfacePool() const { return pool_; }
    QF_HWND getHwnd() const { return hwnd_; }
    void setHwnd(QF_HWND hwnd);
    QF_Colour getKeyColour() const { return keyColour_; }
    void setKeyColour(const QF_Colour& colour) { keyColour_ = colour; }
    bool isChild() const { return child_; }
    int getSurfaceWidth() const { return surfaceWidth_; }
    int getSurfaceHeight() const { return surfaceHeight_; }
    int getWindowWidth() const { return windowWidth_; }
    int getWindowHeight() const { return windowHeight_; }

    int hasBackBuffer() override;
    int bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                     std::uint32_t flags) override;

private:
    _QF_ApplicationI* application_ = nullptr;
    _QF_DisplayDeviceI* device_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    QF_HWND hwnd_ = 0;
    bool child_ = false;
    LayerSurfacePool* pool_ = nullptr;
    QF_Colour keyColour_ = QF_Colour{255, 0, 255, 0};  // magenta
    QF_ddSurface* mixing_ = nullptr;
    int pictureScale_ = 1;
    QF_WindowScreen* screen_ = nullptr;
};

// The game's handle of a window; the window itself belongs to its display
// device, so deleting the handle leaves it alone.
class QF_Window : public QF_Object {
public:
    // Defined with the screens (components/screen.cpp): core knows a
    // screen only as what its window shows (window_screen.h).
    void setScreen(QF_Screen* screen);
    void show();
    QF_HWND getHwnd() const;

private:
    _QF_WindowI* impl() const;
};
