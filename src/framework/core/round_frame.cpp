#include "framework/core/round_frame.h"

#include <algorithm>

#include "framework/core/dd_surface.h"
#include "framework/core/draw_recorder.h"

namespace qf::draw {
namespace {

const char kRoundCorner = 0;  // the source kept corners name

RECT overlap(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

void fill(QF_ddSurface* surface, int x, int y, int w, int h, std::uint32_t pixel) {
    if (w <= 0 || h <= 0) return;
    const RECT r{x, y, x + w, y + h};
    surface->fillRect(&r, pixel);
}

// The corner `box` (in units, on the surface) of a frame `thickness` wide:
// the pixels whose centres lie between the circles of radius box - thickness
// and box round the box's inner corner `centre`, inside `clip`.
void drawCorner(QF_ddSurface* target, const RECT& box, int centreX, int centreY, int thickness,
                std::uint32_t pixel, const RECT& clip) {
    const RECT cut = overlap(box, clip);
    if (cut.empty()) return;
    int pitch = 0;
    std::uint8_t* pixels = target->lock(&pitch);
    if (!pixels) return;
    const int scale = target->getScale();
    const int bytes = target->getPixelFormat().bytesPerPixel();
    const double outer = box.right - box.left;
    const double inner = outer - thickness;
    for (int py = cut.top * scale; py < cut.bottom * scale; ++py) {
        const double dy = (py + 0.5) / scale - centreY;
        std::uint8_t* row = pixels + static_cast<std::size_t>(py) * pitch;
        for (int px = cut.left * scale; px < cut.right * scale; ++px) {
            const double dx = (px + 0.5) / scale - centreX;
            const double d2 = dx * dx + dy * dy;
            if (d2 > outer * outer || d2 < inner * inner) continue;
            std::uint8_t* p = row + static_cast<std::size_t>(px) * bytes;
            for (int b = 0; b < bytes; ++b) *p++ = static_cast<std::uint8_t>(pixel >> (8 * b));
        }
    }
    target->unlock();
}

// A corner kept for the end of the frame: dst its box, src's left and top
// the circles' centre, flags the thickness, value the pixel.
void replayCorner(const qf::frame::DrawOp& op, QF_ddSurface* target, const RECT& clip) {
    drawCorner(target, op.dst, op.src.left, op.src.top, static_cast<int>(op.flags), op.value, clip);
}

void roundCorner(QF_ddSurface* surface, const RECT& box, int centreX, int centreY, int thickness,
                 std::uint32_t pixel) {
    const RECT whole{0, 0, surface->getWidth(), surface->getHeight()};
    const RECT written = overlap(box, whole);
    if (written.empty()) return;
    if (surface->isRecording()) {
        qf::frame::DrawOp op;
        op.kind = qf::frame::DrawOp::Kind::External;
        op.dst = box;
        op.src = RECT{centreX, centreY, 0, 0};
        op.flags = static_cast<std::uint32_t>(thickness);
        op.source = &kRoundCorner;
        op.value = pixel;
        op.replay = &replayCorner;
        if (surface->recordExternal(op, written)) return;
    }
    drawCorner(surface, box, centreX, centreY, thickness, pixel, whole);
}

}  // namespace

void roundFrame(QF_ddSurface* surface, const RECT& outer, int thickness, std::uint32_t pixel) {
    if (!surface || surface->isLost() || thickness <= 0) return;
    const int x = outer.left, y = outer.top;
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    const int corner = thickness + 1;
    fill(surface, x + corner, y, w - 2 * corner, thickness, pixel);
    fill(surface, x + corner, y + h - thickness, w - 2 * corner, thickness, pixel);
    fill(surface, x, y + corner, thickness, h - 2 * corner, pixel);
    fill(surface, x + w - thickness, y + corner, thickness, h - 2 * corner, pixel);
    if (surface->getScale() == 1) {
        // The cut corners, one step in, round the frame off.
        for (int cx : {x + thickness - 1, x + w - corner})
            for (int cy : {y + thickness - 1, y + h - corner}) fill(surface, cx, cy, 2, 2, pixel);
        return;
    }
    // Quarter rings round each box's inner corner, meeting the sides.
    for (bool right : {false, true})
        for (bool bottom : {false, true}) {
            const int left = right ? x + w - corner : x;
            const int top = bottom ? y + h - corner : y;
            roundCorner(surface, RECT{left, top, left + corner, top + corner},
                        right ? left : left + corner, bottom ? top : top + corner, thickness,
                        pixel);
        }
}

}  // namespace qf::draw
