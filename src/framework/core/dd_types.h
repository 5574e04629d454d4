// Descriptions, colour keys and result codes of the software surfaces. The
// values follow the classic flag layout, so callers that pass them keep
// their meaning.
#pragma once

#include <cstdint>

#include "framework/platform/types.h"

using QF_PixelFormat = qf::platform::PixelFormat;

// Which fields of a DDSURFACEDESC are set.
enum : std::uint32_t {
    DDSD_CAPS = 0x00000001,
    DDSD_HEIGHT = 0x00000002,
    DDSD_WIDTH = 0x00000004,
    DDSD_PIXELFORMAT = 0x00001000,
    DDSD_CKSRCBLT = 0x00010000,
};

// What a surface is for.
enum : std::uint32_t {
    DDSCAPS_OFFSCREENPLAIN = 0x00000040,
    DDSCAPS_PRIMARYSURFACE = 0x00000200,
    DDSCAPS_SYSTEMMEMORY = 0x00000800,
    DDSCAPS_3DDEVICE = 0x00002000,
};

// Results of the blits and fills; 0 is success.
enum : int {
    DD_OK = 0,
    DDERR_GENERIC = -1,
    DDERR_INVALIDPARAMS = -2,
    DDERR_INVALIDRECT = -3,
    DDERR_INVALIDPIXELFORMAT = -4,
    DDERR_SURFACELOST = -5,
    DDERR_WRONGMODE = -6,
};

// A source colour key: pixels from `low` to `high` are transparent. Our
// surfaces keep one key value, so both bounds are equal.
struct DDCOLORKEY {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

// Extra arguments of a blit; only the fill colour is used.
struct DDBLTFX {
    std::uint32_t size = 100;
    std::uint32_t fillColor = 0;
};

struct DDSURFACEDESC {
    std::uint32_t flags = 0;
    std::uint32_t caps = 0;
    int width = 0;
    int height = 0;
    QF_PixelFormat pixelFormat;
    DDCOLORKEY srcKey;
};
