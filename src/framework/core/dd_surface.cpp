#include "framework/core/dd_surface.h"

#include <algorithm>
#include <cstring>

#include "framework/core/trace_log.h"

namespace {
int rowBytes(int width, const QF_PixelFormat& format) {
    // Rows are padded to 4 bytes, as the pixel stores expect.
    return (width * format.bytesPerPixel() + 3) & ~3;
}
}  // namespace

QF_ddSurface::QF_ddSurface(_QF_DisplayDeviceI* device, int width, int height,
                           const QF_PixelFormat& format, const char* name)
    : device_(device),
      name_(name ? std::string(name).substr(0, 127) : std::string()),
      width_(width),
      height_(height),
      pitch_(rowBytes(width, format)),
      format_(format),
      pixels_(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height), 0) {}

QF_ddSurface::~QF_ddSurface() = default;

QF_ddSurface* QF_ddSurface::createOffscreen(_QF_DisplayDeviceI* device, int width, int height,
                                            const QF_PixelFormat* format, bool useKey,
                                            std::uint32_t key, const char* name,
                                            QF_ddSurface* formatSource) {
    if (!format) {
        if (!formatSource) return nullptr;
        format = &formatSource->getPixelFormat();
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    auto* surface = new QF_ddSurface(device, width, height, *format, name);
    if (useKey) surface->setKey(true, key);
    logBlit("  QF_ddSurface(%s): create - %d x %d\n", surface->getName(), width, height);
    return surface;
}

QF_ddSurface* QF_ddSurface::createCompatible(QF_ddSurface* source, int width, int height,
                                             bool useKey, std::uint32_t key) {
    if (!source || !source->device_) return nullptr;
    return createOffscreen(source->device_, width, height, &source->format_, useKey, key,
                           "copiedSurface", nullptr);
}

std::uint8_t* QF_ddSurface::lock(int* pitch) {
    if (pitch) *pitch = pitch_;
    return pixels_.data();
}

int QF_ddSurface::bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                               std::uint32_t) {
    if (!source || !srcRect || !dstRect || source->format_ != format_) return -1;
    const int bpp = format_.bytesPerPixel();
    const int w = std::min({srcRect->width(), dstRect->width(), width_ - dstRect->left,
                            source->width_ - srcRect->left});
    const int h = std::min({srcRect->height(), dstRect->height(), height_ - dstRect->top,
                            source->height_ - srcRect->top});
    if (w <= 0 || h <= 0 || srcRect->left < 0 || srcRect->top < 0 || dstRect->left < 0 ||
        dstRect->top < 0)
        return 0;
    for (int row = 0; row < h; ++row) {
        std::memcpy(pixels_.data() + static_cast<std::size_t>(dstRect->top + row) * pitch_ +
                        static_cast<std::size_t>(dstRect->left) * bpp,
                    source->pixels_.data() +
                        static_cast<std::size_t>(srcRect->top + row) * source->pitch_ +
                        static_cast<std::size_t>(srcRect->left) * bpp,
                    static_cast<std::size_t>(w) * bpp);
    }
    return 0;
}

QF_WinSurfaceI::QF_WinSurfaceI(_QF_DisplayDeviceI* device, int width, int height,
                               const QF_PixelFormat& format, const char* name, QF_HWND window)
    : QF_ddSurface(device, width, height, format, name), window_(window) {
    logStartup("QF_WinSurfaceI: constructor - hwnd=%d, surfaceName=%s\n",
               static_cast<int>(window), getName());
}

void QF_WinSurfaceI::show() {
    qf::platform::Platform* platform = qf::platform::current();
    if (!platform) return;
    qf::platform::FrameView view;
    view.pixels = pixels_.data();
    view.width = width_;
    view.height = height_;
    view.pitch = pitch_;
    view.format = format_;
    platform->present(window_, view);
}
