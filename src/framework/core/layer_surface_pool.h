// The layer surfaces of a window. A window owns one pool; a screen shown in
// it keeps a non-owning copy, so that asking the window's pool for a surface
// can skip the ones the screen already holds.
#pragma once

#include <cstdint>

#include "framework/core/rect.h"

class QF_ddSurface;

class LayerSurfacePool {
public:
    static constexpr int kSlots = 10;

    // `formatSource` gives the pixel format of every surface made here.
    LayerSurfacePool(QF_ddSurface* formatSource, int width, int height, bool owns);
    // A non-owning copy: the same base surface, no slot surfaces.
    LayerSurfacePool(const LayerSurfacePool& other);
    LayerSurfacePool& operator=(const LayerSurfacePool&) = delete;
    virtual ~LayerSurfacePool();

    QF_ddSurface* getBaseSurface() const { return base_; }
    // Makes the base surface when there is none yet.
    void createBaseSurface();
    // A slot surface `other` does not hold, made with `keyColour` as its
    // transparent colour when needed; null when all slots are taken.
    QF_ddSurface* surfaceFor(const LayerSurfacePool* other, const QF_Colour& keyColour);
    bool holds(const QF_ddSurface* surface) const;
    QF_ddSurface* getSlot(int index) const;
    bool ownsSurfaces() const { return owns_; }

private:
    QF_ddSurface* formatSource_;
    QF_ddSurface* base_ = nullptr;
    QF_ddSurface* slots_[kSlots] = {};
    int width_;
    int height_;
    bool owns_;
};
