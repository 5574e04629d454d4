/*
 * Creates a window's surfaces on demand in the format of one source surface and hands them out
 * from a fixed set of slots. surfaceFor prefers a slot already filled and creates a surface only
 * when `other` holds all of those. Only an owning pool deletes its surfaces.
 */
#include "framework/core/layer_surface_pool.h"

#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"

LayerSurfacePool::LayerSurfacePool(QF_ddSurface* formatSource, int width, int height, bool owns)
    : formatSource_(formatSource), width_(width), height_(height), owns_(owns) {}

// The base pointer is taken as it is now, so a base created later in `other` does not show up
// here.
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
    // A reused surface is returned as it is; `keyColour` matters only for a new one.
    for (QF_ddSurface* slot : slots_) {
        if (slot && !(other && other->holds(slot))) return slot;
    }
    if (!formatSource_) return nullptr;
    _QF_DisplayDeviceI* device = formatSource_->getDisplayDevice();
    const std::uint32_t key = device ? device->colourToPixel(keyColour) : 0;
    QF_ddSurface* surface =
        QF_ddSurface::createCompatible(formatSource_, width_, height_, true, key);
    if (!surface) return nullptr;
    for (QF_ddSurface*& slot : slots_) {
        if (!slot) {
            slot = surface;
            return surface;
        }
    }
    // All slots are filled, so the new surface has no place and would leak.
    delete surface;
    return nullptr;
}
