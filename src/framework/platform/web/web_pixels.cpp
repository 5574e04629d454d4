/*
 * Copies a rectangle of a frame into tightly packed RGBA bytes, using each channel's mask to pick
 * out its bits and the mask's lowest set bit to move them down to a byte.
 */
#include "framework/platform/web/web_pixels.h"

#include <bit>

namespace qf::platform::web {

namespace {

// A zero mask has no lowest bit and would count 32, too far to shift a 32-bit value.
int shiftOf(std::uint32_t mask) { return mask ? std::countr_zero(mask) : 0; }

}  // namespace

void toRgba(const FrameView& frame, const FrameRect& rect, std::vector<std::uint8_t>& out) {
    out.resize(static_cast<std::size_t>(rect.width) * rect.height * 4);
    const int rs = shiftOf(frame.format.redMask);
    const int gs = shiftOf(frame.format.greenMask);
    const int bs = shiftOf(frame.format.blueMask);
    std::uint8_t* to = out.data();
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        // The pitch counts bytes, so the row is found before the cast; rect.x then counts whole
        // pixels.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame.pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * frame.pitch) +
            rect.x;
        for (int x = 0; x < rect.width; ++x) {
            const std::uint32_t p = row[x];
            *to++ = static_cast<std::uint8_t>((p & frame.format.redMask) >> rs);
            *to++ = static_cast<std::uint8_t>((p & frame.format.greenMask) >> gs);
            *to++ = static_cast<std::uint8_t>((p & frame.format.blueMask) >> bs);
            *to++ = 0xFF;
        }
    }
}

}  // namespace qf::platform::web
