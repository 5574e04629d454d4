// Software pixel surfaces: every picture is drawn into one of these buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/application.h"
#include "framework/core/bltter.h"
#include "framework/platform/platform.h"

using QF_PixelFormat = qf::platform::PixelFormat;

class QF_ddSurface : public QF_Bltter {
public:
    QF_ddSurface(_QF_DisplayDeviceI* device, int width, int height,
                 const QF_PixelFormat& format, const char* name);
    ~QF_ddSurface() override;

    // An off-screen surface; the format comes from `formatSource` when
    // `format` is null. Null on failure.
    static QF_ddSurface* createOffscreen(_QF_DisplayDeviceI* device, int width, int height,
                                         const QF_PixelFormat* format, bool useKey,
                                         std::uint32_t key, const char* name,
                                         QF_ddSurface* formatSource);
    // An off-screen surface in the pixel format of `source`, on its display
    // device, named "copiedSurface". Null on failure.
    static QF_ddSurface* createCompatible(QF_ddSurface* source, int width, int height,
                                          bool useKey, std::uint32_t key);

    int hasBackBuffer() override { return 0; }
    int bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                     std::uint32_t flags) override;

    // Direct pixel access; `pitch` receives the bytes per row.
    std::uint8_t* lock(int* pitch);
    void unlock() {}

    _QF_DisplayDeviceI* getDisplayDevice() const { return device_; }
    const char* getName() const { return name_.c_str(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getPitch() const { return pitch_; }
    const QF_PixelFormat& getPixelFormat() const { return format_; }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    bool hasKey() const { return hasKey_; }
    std::uint32_t getKey() const { return key_; }
    void setKey(bool hasKey, std::uint32_t key) {
        hasKey_ = hasKey;
        key_ = key;
    }

protected:
    _QF_DisplayDeviceI* device_;
    std::string name_;
    int width_;
    int height_;
    int pitch_;
    QF_PixelFormat format_;
    bool hasKey_ = false;
    std::uint32_t key_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// The primary surface: the buffer the platform shows in a window.
class QF_WinSurfaceI : public QF_ddSurface {
public:
    QF_WinSurfaceI(_QF_DisplayDeviceI* device, int width, int height,
                   const QF_PixelFormat& format, const char* name, QF_HWND window);

    void setWindow(QF_HWND window) { window_ = window; }
    QF_HWND getWindow() const { return window_; }
    // Hands the buffer to the platform to show in the window.
    void show();

private:
    QF_HWND window_;
};
