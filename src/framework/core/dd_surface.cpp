/*
 * Holds a picture in memory together with its descriptor, colour key and scale. The constructors
 * complete the descriptor and, like setScale and recreate, end in allocate, which derives pitch
 * and channels and makes a zeroed buffer. An empty buffer is the mark of failure that create and
 * lock test. Calls that replace or expose the pixels first tell an active recorder, then call
 * touch(), and keyRunsReady compares version numbers to decide whether its scan of the key pixels
 * still holds.
 */
#include "framework/core/dd_surface.h"

#include <algorithm>

#include "framework/core/display_device.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/pixel_format.h"
#include "framework/core/surface_recording.h"
#include "framework/core/trace_log.h"
#include "framework/core/win_surface.h"
#include "framework/platform/platform.h"

namespace {

// The glyph strips are long and low: a font drawn at 4x is over 35000
// pixels wide. The pixel count stays bounded on its own.
constexpr int kMaxSide = 65536;
// 2^28 bytes: at 4 bytes a pixel, a picture of the greatest width may be 1024 rows high.
constexpr std::int64_t kMaxBytes = std::int64_t{1} << 28;

// Five pixels of 3 bytes take 15 bytes and are rounded up to 16.
int rowBytes(int width, const QF_PixelFormat& format) {
    // Rows are padded to 4 bytes, as the pixel stores expect.
    return (width * format.bytesPerPixel() + 3) & ~3;
}

// The format surfaces are made in when none is asked for.
QF_PixelFormat displayFormat() {
    qf::platform::Platform* platform = qf::platform::current();
    return platform ? platform->desktopFormat() : QF_PixelFormat::xrgb8888();
}

// The sides are tested first, so rowBytes only sees widths that cannot overflow an int. The
// product needs 64 bits, as the largest sides at 4 bytes a pixel give 2^34.
bool validSize(int width, int height, const QF_PixelFormat& format) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           std::int64_t{rowBytes(width, format)} * height <= kMaxBytes &&
           qf::pixels::isSupported(format);
}

}  // namespace

QF_ddSurface::QF_ddSurface(_QF_DisplayDeviceI* device, const DDSURFACEDESC& desc, const char* name)
    : device_(device), name_(name ? std::string(name).substr(0, 127) : std::string()), desc_(desc) {
    if (!(desc_.flags & DDSD_PIXELFORMAT)) desc_.pixelFormat = displayFormat();
    // The device's size is used only when neither side is flagged; with one flag set, both fields
    // are taken as they stand.
    if ((desc_.caps & DDSCAPS_PRIMARYSURFACE) && device &&
        !(desc_.flags & (DDSD_WIDTH | DDSD_HEIGHT))) {
        desc_.width = device->getWidth();
        desc_.height = device->getHeight();
    }
    desc_.flags |= DDSD_PIXELFORMAT | DDSD_WIDTH | DDSD_HEIGHT;
    width_ = desc_.width;
    height_ = desc_.height;
    allocate();
}

QF_ddSurface::QF_ddSurface(_QF_DisplayDeviceI* device, int width, int height,
                           const QF_PixelFormat& format, const char* name)
    : QF_ddSurface(device,
                   DDSURFACEDESC{DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT,
                                 DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, width, height,
                                 format, DDCOLORKEY{}},
                   name) {}

QF_ddSurface::~QF_ddSurface() {
    // A recorder that still has to copy from this surface does so now.
    if (pinnedBy_) releasePin();
}

// The descriptor keeps the unscaled size, so scales do not multiply up: 640 x 480 is 1280 x 960 at
// 2 and 1920 x 1440 at a following 3. A change of scale drops the picture, while an equal scale or
// one below 1 leaves it alone.
void QF_ddSurface::setScale(int scale) {
    if (scale < 1 || scale == scale_) return;
    if (recording()) recording_->recorder.unrecordedWrite();
    scale_ = scale;
    width_ = desc_.width * scale;
    height_ = desc_.height * scale;
    allocate();
}

void QF_ddSurface::allocate() {
    touch();
    const QF_PixelFormat& format = desc_.pixelFormat;
    if (!validSize(width_, height_, format)) {
        // Size and pitch go to zero along with the buffer, so no later loop can walk rows that do
        // not exist.
        width_ = height_ = pitch_ = 0;
        pixels_.clear();
        return;
    }
    pitch_ = rowBytes(width_, format);
    channels_ = qf::pixels::channelsOf(format);
    // A new buffer each time, zero without being written: a surface costs
    // resident memory only where it is drawn.
    pixels_ = qf::pixels::PixelBuffer(static_cast<std::size_t>(pitch_) *
                                      static_cast<std::size_t>(height_));
}

// Only the byte counts are compared, so the caller must bring rows of the same pitch and format:
// 100 x 50 and 50 x 100 at 4 bytes both pass. On success the caller's buffer is left empty; on
// failure neither buffer changes.
bool QF_ddSurface::adoptPixels(qf::pixels::PixelBuffer& pixels) {
    if (pixels_.empty() || pixels.size() != pixels_.size()) return false;
    if (recording()) recording_->recorder.unrecordedWrite();
    touch();
    pixels_.swap(pixels);
    pixels = qf::pixels::PixelBuffer();
    return true;
}

QF_ddSurface* QF_ddSurface::create(_QF_DisplayDeviceI* device, const DDSURFACEDESC* desc,
                                   const char* name) {
    if (!desc) return nullptr;
    auto* surface = new QF_ddSurface(device, *desc, name);
    // The constructor cannot report failure, so a refused size or format shows only here.
    if (surface->pixels_.empty()) {
        logBlit("  QF_ddSurface(%s): create - FAILED\n", surface->getName());
        delete surface;
        return nullptr;
    }
    logBlit("  QF_ddSurface(%s): create - %d x %d\n", surface->getName(), surface->width_,
            surface->height_);
    return surface;
}

// A given format wins over that of `formatSource`; the call fails when both are null.
QF_ddSurface* QF_ddSurface::createOffscreen(_QF_DisplayDeviceI* device, int width, int height,
                                            const QF_PixelFormat* format, bool useKey,
                                            std::uint32_t key, const char* name,
                                            QF_ddSurface* formatSource) {
    if (!format) {
        if (!formatSource) return nullptr;
        format = &formatSource->getPixelFormat();
    }
    DDSURFACEDESC desc;
    desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    desc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.width = width;
    desc.height = height;
    desc.pixelFormat = *format;
    if (useKey) {
        desc.flags |= DDSD_CKSRCBLT;
        desc.srcKey = DDCOLORKEY{key, key};
    }
    return create(device, &desc, name);
}

// Takes only the device and the pixel format from `source`; neither its pixels nor its key are
// carried over.
QF_ddSurface* QF_ddSurface::createCompatible(QF_ddSurface* source, int width, int height,
                                             bool useKey, std::uint32_t key) {
    if (!source || !source->device_) return nullptr;
    DDSURFACEDESC desc;
    desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    desc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_3DDEVICE;
    desc.width = width;
    desc.height = height;
    desc.pixelFormat = source->getPixelFormat();
    if (useKey) {
        desc.flags |= DDSD_CKSRCBLT;
        desc.srcKey = DDCOLORKEY{key, key};
    }
    return create(source->device_, &desc, "copiedSurface");
}

// The key runs are built from the key as well as the pixels, so a new key has to pass through
// touch() too.
void QF_ddSurface::setKey(bool hasKey, std::uint32_t key) {
    touch();
    if (hasKey) {
        desc_.flags |= DDSD_CKSRCBLT;
        desc_.srcKey = DDCOLORKEY{key, key};
    } else {
        desc_.flags &= ~static_cast<std::uint32_t>(DDSD_CKSRCBLT);
        desc_.srcKey = DDCOLORKEY{};
    }
}

// touch() runs at the call and not at later writes through the pointer, so lock again before
// writing once a keyed blit may have scanned the surface. An empty surface gives null and a pitch
// of 0.
std::uint8_t* QF_ddSurface::lock(int* pitch) {
    if (recording()) recording_->recorder.unrecordedWrite();
    touch();
    if (pitch) *pitch = pitch_;
    return pixels_.empty() ? nullptr : pixels_.data();
}

// The scan waits for the second request at one version: at version 7 the first call notes 7 and
// returns false, the second builds the runs, and later ones return at the first test.
bool QF_ddSurface::keyRunsReady() {
    if (runsVersion_ == version_) return true;
    if (seenByKeyedBlit_ != version_) {
        // Pictures redrawn between blits (such as layers) are never scanned.
        seenByKeyedBlit_ = version_;
        return false;
    }
    keyRuns_.build({pixels_.data(), pitch_}, width_, height_, getPixelFormat().bytesPerPixel(),
                   getKey(), qf::pixels::colourBits(getPixelFormat()));
    runsVersion_ = version_;
    return true;
}

int QF_ddSurface::isLost() const {
    if (!(desc_.caps & DDSCAPS_PRIMARYSURFACE)) return 0;
    // A change of the desktop's format loses the picture shown on it.
    qf::platform::Platform* platform = qf::platform::current();
    return platform && platform->desktopFormat() != desc_.pixelFormat ? 1 : 0;
}

// The new buffer is zeroed, so the picture must be drawn again. Other surfaces copy the primary's
// current format, so after a desktop change the primary has to be recreated before them.
void QF_ddSurface::recreate() {
    if (recording()) recording_->recorder.unrecordedWrite();
    const QF_WinSurfaceI* primary = device_ ? device_->getPrimarySurface() : nullptr;
    const bool isPrimary = (desc_.caps & DDSCAPS_PRIMARYSURFACE) || primary == this;
    // Off-screen surfaces follow the primary, so they always match it.
    desc_.pixelFormat = (isPrimary || !primary) ? displayFormat() : primary->getPixelFormat();
    width_ = desc_.width * scale_;
    height_ = desc_.height * scale_;
    allocate();
}

// A depth of 0 counts as unknown and changes nothing. Only the depth is compared here, whereas
// isLost compares the whole format.
void QF_ddSurface::checkDepth() {
    const int depth = device_ ? device_->getBitsPerPixel() : 0;
    if (depth != 0 && depth != getCreatedDepth()) recreate();
}
