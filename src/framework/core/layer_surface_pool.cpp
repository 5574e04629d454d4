#include "framework/core/layer_surface_pool.h"

#include "framework/core/dd_surface.h"

namespace {
// The colour in a surface's pixel format, each channel scaled to its mask.
std::uint32_t keyPixel(const QF_PixelFormat& format, const QF_Colour& colour) {
    auto channel = [](std::uint32_t mask, std::uint8_t value) -> std::uint32_t {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1u)) ++shift;
        const std::uint32_t max = mask >> shift;
        return ((value * max + 127u) / 255u) << shift;
    };
    return channel(format.redMask, colour.red) | channel(format.greenMask, colour.green) |
           channel(format.blueMask, colour.blue);
}
}  // namespace

LayerSurfacePool::LayerSurfacePool(QF_ddSurface* formatSource, int width, int height, bool owns)
    : formatSource_(formatSource), width_(width), height_(height), owns_(owns) {}

LayerSurfacePool::LayerSurfacePool(const LayerSurfacePool& other)
    : formatSource_(other.formatSource_),
      base_(other.base_),
      width_(other.width_),
      height_(other.height_),
      owns_(false) {}

LayerSurfacePool::~LayerSurfacePool() {
    if (!owns_) return;
    for (QF_ddSurface*& slot : slots_) {
        delete slot;
        slot = nullptr;
    }
    delete base_;
}

void LayerSurfacePool::createBaseSurface() {
    if (base_ || !formatSource_) return;
    base_ = QF_ddSurface::createCompatible(formatSource_, width_, height_, false, 0);
}

bool LayerSurfacePool::holds(const QF_ddSurface* surface) const {
    if (!surface) return false;
    for (const QF_ddSurface* slot : slots_) {
        if (slot == surface) return true;
    }
    return false;
}

QF_ddSurface* LayerSurfacePool::getSlot(int index) const {
    return index >= 0 && index < kSlots ? slots_[index] : nullptr;
}

QF_ddSurface* LayerSurfacePool::surfaceFor(const LayerSurfacePool* other,
                                           const QF_Colour& keyColour) {
    for (QF_ddSurface* slot : slots_) {
        if (slot && !(other && other->holds(slot))) return slot;
    }
    if (!formatSource_) return nullptr;
    const std::uint32_t key = keyPixel(formatSource_->getPixelFormat(), keyColour);
    QF_ddSurface* surface = QF_ddSurface::createCompatible(formatSource_, width_, height_, true, key);
    if (!surface) return nullptr;
    for (QF_ddSurface*& slot : slots_) {
        if (!slot) {
            slot = surface;
            return surface;
        }
    }
    delete surface;
    return nullptr;
}
