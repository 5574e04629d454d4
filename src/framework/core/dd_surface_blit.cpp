// The blits and fills of a surface: clipping, colour keys, stretching and
// the retries after a lost surface.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/core/blit_ops.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/pixel_format.h"
#include "framework/core/surface_recording.h"
#include "framework/core/trace_log.h"

namespace {

// Rectangles beyond this are refused, so no clipping sum can overflow.
constexpr std::int64_t kMaxCoordinate = std::int64_t{1} << 30;

// A rectangle in 64 bits, so that clipping arithmetic cannot overflow.
struct Box {
    // Right and bottom are exclusive, so a width is a plain difference: edges 3 and 8 cover the
    // five columns 3 to 7.
    std::int64_t left, top, right, bottom;
    explicit Box(const RECT& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    std::int64_t width() const { return right - left; }
    std::int64_t height() const { return bottom - top; }
};

// Refuses reversed rectangles and those with an edge at or beyond 2^30 either way. Equal edges
// pass, because an empty rectangle is no error: blitPixels answers it with DD_OK.
bool sane(const RECT& r) {
    const Box b(r);
    return b.right >= b.left && b.bottom >= b.top && b.left > -kMaxCoordinate &&
           b.top > -kMaxCoordinate && b.right < kMaxCoordinate && b.bottom < kMaxCoordinate;
}

// The rectangle (x, y, x + w, y + h); sums beyond 32 bits saturate, and
// such rectangles are then refused as insane.
RECT rectOf(int x, int y, std::int64_t w, std::int64_t h) {
    // The sum reaches this in 64 bits, as `w` and `h` are 64-bit. With x = 2,000,000,000 and w =
    // 1,000,000,000 the edge becomes 2,147,483,647 instead of wrapping to a negative number, and
    // sane() then turns it down.
    auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return RECT{x, y, clamp(x + w), clamp(y + h)};
}

// In the picture's units, not pixels: a scaled surface still reports its unscaled size here, and
// the scale is applied after clipping.
RECT wholeOf(const QF_ddSurface& s) { return RECT{0, 0, s.getWidth(), s.getHeight()}; }

// Four bytes are handled apart because shifting a 32-bit value by 32 is undefined. Two bytes give
// 0xFFFF.
std::uint32_t pixelMask(int bytes) { return bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1u; }

}  // namespace

// Passes no fx, so DDBLT_COLORFILL fails here with DDERR_INVALIDPARAMS. A null source fails the
// same way, whereas bltRegular2 lets it pass as DD_OK.
int QF_ddSurface::bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                               std::uint32_t flags) {
    return blitLogged("bltRectangle", dstRect, source, srcRect, flags, nullptr);
}

int QF_ddSurface::bltRegular2(const RECT* dstRect, QF_ddSurface* source, const RECT* srcRect,
                              std::uint32_t flags, const DDBLTFX* fx) {
    // A fill needs no source; any other blit without one does nothing.
    if (!source && !(flags & DDBLT_COLORFILL)) return DD_OK;
    return blitLogged("bltRegular2", dstRect, source, srcRect, flags, fx);
}

int QF_ddSurface::blitLogged(const char* operation, const RECT* dstRect, QF_ddSurface* source,
                             const RECT* srcRect, std::uint32_t flags, const DDBLTFX* fx) {
    if (blitLogOpen()) {
        const RECT s = srcRect ? *srcRect : (source ? wholeOf(*source) : RECT{});
        const RECT d = dstRect ? *dstRect : wholeOf(*this);
        logBlit("  QF_ddSurface(%s): %s srcRect=(%d,%d-%d,%d), dstRect=(%d,%d-%d,%d)\n", getName(),
                operation, s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom);
    }
    // Both depth checks come before the blit, since blitPixels refuses surfaces whose formats
    // differ.
    checkDepth();
    if (source) source->checkDepth();
    int result = blitPixels(dstRect, source, srcRect, flags, fx);
    if (result == DD_OK) return DD_OK;
    if (result == DDERR_SURFACELOST) {
        if (isLost()) restore();
        if (isLost() && source) source->recreate();
        // The second result stands. A surface that is still lost gives DDERR_SURFACELOST to the
        // caller rather than another round.
        result = blitPixels(dstRect, source, srcRect, flags, fx);
    }
    if (result != DD_OK) logBlit("  QF_ddSurface(%s): %s ERROR!\n", getName(), operation);
    return result;
}

// Checks the request, then either keeps it for the end of the frame or hands it to the fill, the
// one-to-one copy or the stretch. The order of the checks decides which code a caller sees when
// several things are wrong at once.
int QF_ddSurface::blitPixels(const RECT* dstRect, QF_ddSurface* source, const RECT* srcRect,
                             std::uint32_t flags, const DDBLTFX* fx) {
    // Drawing still kept for the source is done before it is read.
    if (source && source != this) source->settle();
    // Tested ahead of the arguments, because DDERR_SURFACELOST is the one result on which the
    // callers try again.
    if (isLost() || (source && source->isLost())) return DDERR_SURFACELOST;
    // Fills leave before the source is looked at, so a null source is fine for them. fillPixels
    // does its own clipping and recording.
    if (flags & DDBLT_COLORFILL) {
        if (!fx) return DDERR_INVALIDPARAMS;
        return fillPixels(dstRect, fx->fillColor);
    }
    if (!source) return DDERR_INVALIDPARAMS;
    // Pixels are moved as raw values with no conversion, so equal formats are a precondition of
    // both copy paths.
    if (source->getPixelFormat() != getPixelFormat()) return DDERR_INVALIDPIXELFORMAT;
    const RECT d = dstRect ? *dstRect : wholeOf(*this);
    const RECT s = srcRect ? *srcRect : wholeOf(*source);
    if (!sane(d) || !sane(s)) return DDERR_INVALIDRECT;
    // Nothing to draw counts as success. This also keeps zero widths and heights away from
    // stretchPixels, which divides by the source's size.
    if (d.empty() || s.empty() || pixels_.empty() || source->pixels_.empty()) return DD_OK;
    // Asking for DDBLT_KEYSRC on a source without a key gives a plain copy, not an error.
    const bool keyed = (flags & DDBLT_KEYSRC) && source->hasKey();
    if (recording()) {
        qf::frame::DrawOp op;
        op.flags = flags;
        op.dst = d;
        op.src = s;
        op.source = source;
        // Read after settle() above, so for another surface it stands for pixels that already
        // include the source's kept drawing.
        op.sourceVersion = source->version_;
        // A plain copy from inside the source paints every pixel it covers.
        const bool inside = s.left >= 0 && s.top >= 0 && s.right <= source->getWidth() &&
                            s.bottom <= source->getHeight();
        // A copy within the surface reads what earlier operations painted,
        // and a stretched one maps its pixels from the whole rectangle: both
        // are drawn whole.
        const bool oneToOne =
            Box(d).width() == Box(s).width() && Box(d).height() == Box(s).height();
        // `d` is passed unclipped. The third argument may be true only if no pixel of `d` is left
        // as it was: from a source 100 wide, columns 90 to 110 would paint just 10 of the 20 asked
        // for.
        recording_->recorder.add(op, d, !keyed && inside && source != this, false,
                                 oneToOne && source != this);
        return DD_OK;
    }
    if (Box(d).width() == Box(s).width() && Box(d).height() == Box(s).height()) {
        return copyPixels(d, source, s, keyed);
    }
    return stretchPixels(d, source, s, keyed);
}

// Expects both rectangles to have the same size, since width and height are taken from the
// destination alone. Clipping is done in units first, and only then are positions turned into
// pixels.
int QF_ddSurface::copyPixels(const RECT& dstRect, QF_ddSurface* source, const RECT& srcRect,
                             bool keyed) {
    Box d(dstRect);
    Box s(srcRect);
    std::int64_t w = d.width();
    std::int64_t h = d.height();
    // Cut both rectangles together wherever either leaves its surface.
    if (d.left < 0) {
        // Moving both left edges by the same amount keeps each source column on its destination
        // column. With d.left = -5, s.left = 10 and w = 20, the copy becomes 15 columns from
        // source column 15 to column 0.
        s.left -= d.left;
        w += d.left;
        d.left = 0;
    }
    // Looks at s.left as the cut above left it. If d.left was -5 and s.left -3, s.left is now 2
    // and must not be cut again.
    if (s.left < 0) {
        d.left -= s.left;
        w += s.left;
        s.left = 0;
    }
    if (d.top < 0) {
        s.top -= d.top;
        h += d.top;
        d.top = 0;
    }
    if (s.top < 0) {
        d.top -= s.top;
        h += s.top;
        s.top = 0;
    }
    // The room to the right is measured from the moved left edges, so this has to follow the left
    // cuts. The result can be negative when the rectangles miss a surface altogether.
    w = std::min<std::int64_t>({w, getWidth() - d.left, source->getWidth() - s.left});
    h = std::min<std::int64_t>({h, getHeight() - d.top, source->getHeight() - s.top});
    if (w <= 0 || h <= 0) return DD_OK;
    if (scale_ != source->scale_) {
        // Pictures of another scale are brought to ours.
        return stretchPixels(
            RECT{static_cast<std::int32_t>(d.left), static_cast<std::int32_t>(d.top),
                 static_cast<std::int32_t>(d.left + w), static_cast<std::int32_t>(d.top + h)},
            source,
            RECT{static_cast<std::int32_t>(s.left), static_cast<std::int32_t>(s.top),
                 static_cast<std::int32_t>(s.left + w), static_cast<std::int32_t>(s.top + h)},
            keyed);
    }
    if (scale_ != 1) {
        // Both drawn at one scale: the same copy on its pixels.
        d.left *= scale_;
        d.top *= scale_;
        s.left *= scale_;
        s.top *= scale_;
        w *= scale_;
        h *= scale_;
    }

    const int bytes = getPixelFormat().bytesPerPixel();
    const std::uint8_t* from = source->pixels_.data() + s.top * source->pitch_ + s.left * bytes;
    int fromPitch = source->pitch_;
    std::vector<std::uint8_t> copy;
    if (source == this) {
        // A copy within one surface may overlap: read from a snapshot.
        const std::size_t row = static_cast<std::size_t>(w) * bytes;
        copy.resize(row * static_cast<std::size_t>(h));
        qf::pixels::copyRect({copy.data(), static_cast<int>(row)}, {from, fromPitch},
                             static_cast<int>(w), static_cast<int>(h), bytes);
        // The snapshot's rows are packed without padding, so address and pitch must change
        // together: 10 pixels of 2 bytes make a pitch of 20.
        from = copy.data();
        fromPitch = static_cast<int>(row);
    }
    const qf::pixels::Span to{pixels_.data() + d.top * pitch_ + d.left * bytes, pitch_};
    // Has to come before the write: a recorder that pinned this surface still needs the old
    // pixels, and touch() lets it draw first. The new version also makes answers cached for the
    // old pixels stale.
    touch();
    // The cached runs describe the source's own buffer, so they are given its start and the
    // position in it, not `from`. A copy within one surface reads its snapshot instead and takes
    // the pixel-by-pixel way.
    if (keyed && source != this && source->keyRunsReady()) {
        source->keyRuns_.copy(to, {source->pixels_.data(), source->pitch_},
                              static_cast<int>(s.left), static_cast<int>(s.top),
                              static_cast<int>(w), static_cast<int>(h), bytes);
    } else if (keyed) {
        qf::pixels::copyKeyed(to, {from, fromPitch}, static_cast<int>(w), static_cast<int>(h),
                              bytes, source->getKey(), qf::pixels::colourBits(getPixelFormat()));
    } else {
        qf::pixels::copyRect(to, {from, fromPitch}, static_cast<int>(w), static_cast<int>(h),
                             bytes);
    }
    return DD_OK;
}

// Picks one source pixel for each destination pixel, without blending neighbours. Column and row
// choices are worked out once as two tables, and copyMapped then follows them.
int QF_ddSurface::stretchPixels(const RECT& dstRect, QF_ddSurface* source, const RECT& srcRect,
                                bool keyed) {
    Box d(dstRect);
    Box s(srcRect);
    // First cut the source to its surface and move the destination's edges
    // in proportion; then every mapped source pixel lies inside.
    const std::int64_t dw0 = d.width();
    const std::int64_t dh0 = d.height();
    const std::int64_t sw0 = s.width();
    const std::int64_t sh0 = s.height();
    if (s.left < 0) {
        // Proportions use the sizes from before any cut, so one cut does not distort the next. A
        // source from -10 to 30 drawn 80 wide loses 10 of 40 columns, and the destination starts
        // 10 * 80 / 40 = 20 further right.
        d.left += -s.left * dw0 / sw0;
        s.left = 0;
    }
    const std::int64_t sourceWidth = source->getWidth(), sourceHeight = source->getHeight();
    if (s.right > sourceWidth) {
        d.right -= (s.right - sourceWidth) * dw0 / sw0;
        s.right = sourceWidth;
    }
    if (s.top < 0) {
        d.top += -s.top * dh0 / sh0;
        s.top = 0;
    }
    if (s.bottom > sourceHeight) {
        d.bottom -= (s.bottom - sourceHeight) * dh0 / sh0;
        s.bottom = sourceHeight;
    }
    // Catches a source wholly off its surface, whose cut width is zero or less, and keeps the
    // divisions by d.width() and d.height() below from dividing by zero.
    if (d.width() <= 0 || d.height() <= 0 || s.width() <= 0 || s.height() <= 0) return DD_OK;
    // From here on in pixels, each rectangle at its surface's scale.
    const auto toPixels = [](Box& b, std::int64_t scale) {
        b.left *= scale;
        b.top *= scale;
        b.right *= scale;
        b.bottom *= scale;
    };
    if (scale_ != 1) toPixels(d, scale_);
    if (source->scale_ != 1) toPixels(s, source->scale_);

    // Clips the range to be drawn but leaves `d` alone. The maps below measure from d.left and
    // d.top, so cutting `d` itself would shift and squeeze the picture.
    const std::int64_t x0 = std::max<std::int64_t>(d.left, 0);
    const std::int64_t x1 = std::min<std::int64_t>(d.right, width_);
    const std::int64_t y0 = std::max<std::int64_t>(d.top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(d.bottom, height_);
    if (x1 <= x0 || y1 <= y0) return DD_OK;

    std::vector<int> xMap(static_cast<std::size_t>(x1 - x0));
    std::vector<int> yMap(static_cast<std::size_t>(y1 - y0));
    for (std::int64_t x = x0; x < x1; ++x) {
        // Rounds down: 2 source pixels over 4 give 0, 0, 1, 1, and 4 over 2 give 0, 2. As x -
        // d.left stays below d.width(), the index stays below s.width().
        xMap[static_cast<std::size_t>(x - x0)] =
            static_cast<int>((x - d.left) * s.width() / d.width());
    }
    for (std::int64_t y = y0; y < y1; ++y) {
        yMap[static_cast<std::size_t>(y - y0)] =
            static_cast<int>((y - d.top) * s.height() / d.height());
    }
    const int bytes = getPixelFormat().bytesPerPixel();
    // Points at the corner of the cut source rectangle, because the map entries count from there
    // and not from the surface's edge.
    const std::uint8_t* from = source->pixels_.data() + s.top * source->pitch_ + s.left * bytes;
    int fromPitch = source->pitch_;
    std::vector<std::uint8_t> copy;
    if (source == this) {
        // Taken from the corner to the end of the buffer with the rows laid out as before, so
        // fromPitch still holds. Without it, pixels already written could be read again as source.
        copy.assign(from, static_cast<const std::uint8_t*>(pixels_.data() + pixels_.size()));
        from = copy.data();
    }
    touch();
    qf::pixels::copyMapped({pixels_.data() + y0 * pitch_ + x0 * bytes, pitch_}, {from, fromPitch},
                           xMap.data(), static_cast<int>(xMap.size()), yMap.data(),
                           static_cast<int>(yMap.size()), bytes, keyed, source->getKey(),
                           qf::pixels::colourBits(getPixelFormat()));
    return DD_OK;
}

int QF_ddSurface::fillPixels(const RECT* rect, std::uint32_t pixel) {
    const RECT r = rect ? *rect : wholeOf(*this);
    if (!sane(r)) return DDERR_INVALIDRECT;
    const Box b(r);
    std::int64_t x0 = std::max<std::int64_t>(b.left, 0);
    std::int64_t x1 = std::min<std::int64_t>(b.right, getWidth());
    std::int64_t y0 = std::max<std::int64_t>(b.top, 0);
    std::int64_t y1 = std::min<std::int64_t>(b.bottom, getHeight());
    if (x1 <= x0 || y1 <= y0) return DD_OK;
    // Comes after the clipping test, so a fill wholly off the surface is not kept at all.
    if (recording()) {
        qf::frame::DrawOp op;
        op.kind = qf::frame::DrawOp::Kind::Fill;
        op.dst = r;
        op.value = pixel;
        recording_->recorder.add(op, r, true, false);
        return DD_OK;
    }
    x0 *= scale_;
    x1 *= scale_;
    y0 *= scale_;
    y1 *= scale_;
    const int bytes = getPixelFormat().bytesPerPixel();
    touch();
    // The mask drops bits that don't fit the pixel: 0x12345678 at two bytes is filled as 0x5678.
    qf::pixels::fillRect({pixels_.data() + y0 * pitch_ + x0 * bytes, pitch_},
                         static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), bytes,
                         pixel & pixelMask(bytes));
    return DD_OK;
}

void QF_ddSurface::blt(QF_ddSurface* source, int x, int y, int sx, int sy, int w, int h,
                       bool transparent) {
    // Leaves before anything is logged. A negative size goes on and is refused as a reversed
    // rectangle; the error is not passed to the caller.
    if (w == 0 || h == 0) return;
    const RECT dst = rectOf(x, y, w, h);
    const RECT src = rectOf(sx, sy, w, h);
    bltRegular2(&dst, source, &src, transparent ? std::uint32_t{DDBLT_KEYSRC} : 0u, nullptr);
}

// Passes no flags, so the source's key pixels are copied like all others.
void QF_ddSurface::bltScaled(QF_ddSurface* source, int x, int y, int w, int h, int sx, int sy,
                             int sw, int sh) {
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
    const RECT dst = rectOf(x, y, w, h);
    const RECT src = rectOf(sx, sy, sw, sh);
    bltRegular2(&dst, source, &src, 0, nullptr);
}

bool QF_ddSurface::uniformPixel(int x, int y, int w, int h, std::uint32_t* pixel) {
    // Subtracting from the surface's size avoids the sum x + w, which could overflow. A false
    // answer here just sends bltTiled to its tile loop.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > getWidth() - w || y > getHeight() - h)
        return false;
    Uniform& u = uniform_;
    // One answer is remembered, the negative kind too, so a patterned tile isn't scanned again
    // while its version and place stay the same.
    if (u.version == version_ && u.x == x && u.y == y && u.w == w && u.h == h) {
        *pixel = u.pixel;
        return u.one;
    }
    settle();
    // Kept because the variables are scaled to pixels next, while the following call compares its
    // arguments in units.
    const int units[4] = {x, y, w, h};
    x *= scale_;
    y *= scale_;
    w *= scale_;
    h *= scale_;
    const int bytes = getPixelFormat().bytesPerPixel();
    const std::uint8_t* first = pixels_.data() + static_cast<std::size_t>(y) * pitch_ + x * bytes;
    bool one = true;
    for (int row = 0; row < h && one; ++row) {
        const std::uint8_t* p = first + static_cast<std::size_t>(row) * pitch_;
        // Compares the bytes of each pixel with those of the first one and stops both loops at the
        // first difference.
        for (int i = 0; i < w && one; ++i)
            one = std::equal(p + i * bytes, p + (i + 1) * bytes, first);
    }
    // Zeroed first, since memcpy fills just the pixel's own bytes and leaves the rest of the 32
    // bits.
    std::uint32_t value = 0;
    std::memcpy(&value, first, static_cast<std::size_t>(bytes));
    u = Uniform{version_, units[0], units[1], units[2], units[3], value, one};
    *pixel = value;
    return one;
}

void QF_ddSurface::bltTiled(QF_ddSurface* source, int x, int y, int w, int h, int sx, int sy,
                            int tw, int th, bool transparent) {
    // A step of zero or less would keep the loops below from ever reaching their end.
    if (tw <= 0 || th <= 0) return;
    // Tiles of one colour (the panels' and dialogs' plain backgrounds) are
    // one fill, not a blit a tile.
    std::uint32_t pixel = 0;
    // The order matters: a raw pixel can be reused here only when the formats match, and
    // uniformPixel reads the source's buffer, so the loss test precedes it.
    if (source && source != this && source->getPixelFormat() == getPixelFormat() &&
        !source->isLost() && source->uniformPixel(sx, sy, tw, th, &pixel)) {
        const std::uint32_t bits = qf::pixels::colourBits(getPixelFormat());
        // A tile wholly of the key colour would draw nothing, so neither does this. Bits outside
        // the colour channels don't count in the comparison.
        if (transparent && source->hasKey() && (pixel & bits) == (source->getKey() & bits)) return;
        const RECT area = rectOf(x, y, w, h);
        fillRect(&area, pixel);
        return;
    }
    const std::int64_t right = std::int64_t{x} + w;
    const std::int64_t bottom = std::int64_t{y} + h;
    for (std::int64_t ty = y; ty < bottom; ty += th) {
        // The last row takes what is left: an area 25 high with tiles of 10 gets rows of 10, 10
        // and 5. Each tile starts from (sx, sy) again, so the cut falls on its lower part.
        const int rowHeight = static_cast<int>(std::min<std::int64_t>(th, bottom - ty));
        for (std::int64_t tx = x; tx < right; tx += tw) {
            const int colWidth = static_cast<int>(std::min<std::int64_t>(tw, right - tx));
            blt(source, static_cast<int>(tx), static_cast<int>(ty), sx, sy, colWidth, rowHeight,
                transparent);
        }
    }
}

int QF_ddSurface::fillRect(const RECT* rect, std::uint32_t pixel) {
    if (rect) {
        logBlit("  QF_ddSurface(%s): fillRect  fillColor=%x, rect=(%d,%d - %d,%d)\n", getName(),
                pixel, rect->left, rect->top, rect->right, rect->bottom);
    }
    // A null rectangle means no fill here, unlike in fillPixels, where it stands for the whole
    // surface. Both cases still report success.
    if (!rect || pixels_.empty()) {
        logBlit("  QF_ddSurface(%s): fillRect  ABORTED!\n", getName());
        return DD_OK;
    }
    const DDBLTFX fx{100, pixel};
    int result = blitPixels(rect, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    if (result == DDERR_SURFACELOST) {
        restore();
        result = blitPixels(rect, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    }
    if (result != DD_OK) logBlit("  QF_ddSurface(%s): fillRect  FAILED!\n", getName());
    return result;
}

int QF_ddSurface::fillSurface(const QF_Colour& colour) {
    logBlit("  QF_ddSurface(%s): fillSurface  color=%d,%d,%d\n", getName(), colour.red,
            colour.green, colour.blue);
    // The device turns the colour into a pixel value, so without one there is nothing to fill
    // with. Callers then get a plain -1.
    if (!device_) return -1;
    const DDBLTFX fx{100, device_->colourToPixel(colour)};
    // The null rectangle is what makes fillPixels cover the whole surface. While recording, this
    // fill is kept like the others.
    int result = blitPixels(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    if (result == DDERR_SURFACELOST) {
        restore();
        result = blitPixels(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    }
    return result;
}
