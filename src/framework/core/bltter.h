// The common base of everything that can be drawn into.
#pragma once

#include <cstdint>

#include "framework/core/object.h"
#include "framework/core/rect.h"

class QF_ddSurface;

// Blit flags understood by bltRectangle and bltRegular2.
enum : std::uint32_t {
    DDBLT_COLORFILL = 0x00000400,
    DDBLT_KEYSRC = 0x00008000,
};

class QF_Bltter : public QF_Implementation {
public:
    // Non-zero when the target is a flipping surface.
    virtual int hasBackBuffer() = 0;
    // Copies `srcRect` of `source` to `dstRect` of this target; 0 on success.
    virtual int bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                             std::uint32_t flags) = 0;
};
