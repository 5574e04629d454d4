/*
 * Draws 8-bit pictures into locked surfaces through a table of device pixel values, skipping one
 * index when transparency is on. A draw into a recording target is offered to the recorder, which
 * later comes back through replayDraw with the part inside a clip rectangle. Otherwise draw locks
 * the target, clips in unscaled coordinates, and hands the remaining part to drawRows or, for a
 * scaled target without a matching picture, to drawEnlarged. Kept draws hold a bare pointer to the
 * picture, so the destructor and the setters flush the recorder before anything changes.
 */
#include "framework/images/palette_bitmap.h"

#include <algorithm>

#include "framework/core/dd_surface.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/pixel_format.h"

PaletteBitmap::PaletteBitmap(std::vector<std::uint8_t> pixels, int stride, int width, int height)
    : pixels_(std::move(pixels)),
      serial_(QF_ddSurface::nextVersion()),
      stride_(stride),
      width_(width),
      height_(height) {
    // Never trust the sizes further than the memory reaches.
    if (stride_ < 0 || width_ < 0 || height_ < 0 || width_ > stride_ ||
        static_cast<std::size_t>(stride_) * height_ > pixels_.size()) {
        // Zero sizes make an empty picture: draw clips every request to nothing and pixelIndexAt
        // gives 0. A width of 5 with a stride of 4 ends up here, as does a buffer shorter than
        // stride times height.
        stride_ = width_ = height_ = 0;
    }
}

void PaletteBitmap::setTransparent(bool transparent, std::uint8_t index) {
    // Draws already kept must show the old transparency, so they are carried out first. The new
    // serial then tells later draws apart from them.
    qf::frame::DrawRecorder::flushAll();
    serial_ = QF_ddSurface::nextVersion();
    transparent_ = transparent;
    transparentIndex_ = index;
    // The bounds are worked out even when transparency is off. With index 7, a row 7 7 3 7 5 7
    // gets 2 and 4; a row of nothing but 7 keeps 0 and 0.
    firstOpaque_.assign(height_, 0);
    lastOpaque_.assign(height_, 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = topRow(y);
        int first = -1;
        int last = -1;
        for (int x = 0; x < width_; ++x) {
            if (row[x] == index) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) {
            firstOpaque_[y] = static_cast<std::uint16_t>(first);
            lastOpaque_[y] = static_cast<std::uint16_t>(last);
        }
    }
}

void PaletteBitmap::setScaled(std::unique_ptr<PaletteBitmap> scaled, int scale) {
    qf::frame::DrawRecorder::flushAll();
    // The larger picture must match exactly, since draw multiplies source positions by the scale
    // without further checks: a 100 by 50 picture at scale 2 needs one of 200 by 100. A mismatch
    // or a null picture leaves none set, and draw then enlarges this one.
    if (scaled &&
        (scale < 2 || scaled->width_ != width_ * scale || scaled->height_ != height_ * scale))
        scaled.reset();
    scaled_ = std::move(scaled);
    scaledScale_ = scaled_ ? scale : 0;
    if (scaled_) scaled_->setTransparent(transparent_, transparentIndex_);
}

// Does no clipping, so the caller must pass a part that lies inside both picture and target.
// Source positions are in picture pixels, x and y in target pixels. Dividing by the scale repeats
// each source pixel: at scale 2, target columns 0 to 5 read source columns 0, 0, 1, 1, 2, 2.
void PaletteBitmap::drawEnlarged(int srcX, int srcY, std::int64_t cols, std::int64_t rows,
                                 std::uint8_t* base, int pitch, int bytes, std::int64_t x,
                                 std::int64_t y, int scale, const QF_Table& table) const {
    for (std::int64_t r = 0; r < rows * scale; ++r) {
        const std::uint8_t* src = topRow(srcY + static_cast<int>(r / scale));
        std::uint8_t* out = base + static_cast<std::size_t>(y + r) * pitch;
        for (std::int64_t c = 0; c < cols * scale; ++c) {
            const std::uint8_t index = src[srcX + c / scale];
            if (transparent_ && index == transparentIndex_) continue;
            qf::pixels::writePixel(out + (x + c) * bytes, bytes, table[index]);
        }
    }
}

std::uint8_t PaletteBitmap::pixelIndexAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return topRow(y)[x];
}

// Expects a span already clipped to the picture and the target. The pixel size is a template
// parameter, so it is a constant inside the loops.
template <int Bytes>
void PaletteBitmap::drawRows(const Span& span, int firstRow, std::int64_t rows) const {
    const QF_Table& table = *span.table;
    for (std::int64_t r = 0; r < rows; ++r) {
        const int y = firstRow + static_cast<int>(r);
        const std::uint8_t* src = topRow(y);
        std::uint8_t* out = span.out + r * span.pitch;                  // target of column srcX
        std::int64_t from = span.srcX, to = span.srcX + span.cols - 1;  // source columns
        if (transparent_) {
            // Bounds of 0 and 0 also describe a row whose one opaque pixel is in column 0, so the
            // first byte decides between the two.
            if (firstOpaque_[y] == 0 && lastOpaque_[y] == 0 && src[0] == transparentIndex_) {
                continue;
            }
            // Only the overlap with the opaque range is walked. Columns 10 to 29 of a row opaque
            // from 15 to 40 become 15 to 29, the first written 5 pixels after span.out. Without
            // overlap, from exceeds to and nothing is drawn.
            from = std::max<std::int64_t>(from, firstOpaque_[y]);
            to = std::min<std::int64_t>(to, lastOpaque_[y]);
            for (std::int64_t x = from; x <= to; ++x) {
                if (src[x] != transparentIndex_) {
                    qf::pixels::writePixel(out + (x - span.srcX) * Bytes, Bytes, table[src[x]]);
                }
            }
        } else {
            for (std::int64_t x = from; x <= to; ++x) {
                qf::pixels::writePixel(out + (x - span.srcX) * Bytes, Bytes, table[src[x]]);
            }
        }
    }
}

namespace {

// Tables may be rebuilt in place: a kept draw knows its table by content.
std::uint64_t hashOf(const QF_Table& table) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint32_t v : table) h = (h ^ v) * 1099511628211ull;
    return h;
}

}  // namespace

PaletteBitmap::~PaletteBitmap() {
    // Draws kept for the end of the frame may still read this picture.
    qf::frame::DrawRecorder::flushAll();
}

// In a kept draw, src.right and src.bottom hold the width and height, not edges, as draw stores
// them. For a draw at x 100, 50 wide, with a clip from 120 to 130, the source moves 20 columns and
// 10 are drawn.
void PaletteBitmap::replayDraw(const qf::frame::DrawOp& op, QF_ddSurface* target,
                               const RECT& clip) {
    // The part of the picture that lands inside `clip`, pixel for pixel.
    const std::int64_t left = std::max<std::int64_t>(op.dst.left, clip.left);
    const std::int64_t top = std::max<std::int64_t>(op.dst.top, clip.top);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{op.dst.left} + op.src.right, clip.right);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{op.dst.top} + op.src.bottom, clip.bottom);
    if (right <= left || bottom <= top) return;
    static_cast<const PaletteBitmap*>(op.source)->draw(
        static_cast<int>(op.src.left + (left - op.dst.left)),
        static_cast<int>(op.src.top + (top - op.dst.top)), static_cast<int>(right - left),
        static_cast<int>(bottom - top), target, static_cast<int>(left), static_cast<int>(top),
        static_cast<const QF_Table*>(op.table));
}

void PaletteBitmap::draw(int srcX, int srcY, int width, int height, QF_ddSurface* target, int dstX,
                         int dstY, const QF_Table* table) const {
    if (width == 0 || height == 0 || !target || !table) return;
    if (target->isRecording()) {
        qf::frame::DrawOp op;
        op.kind = qf::frame::DrawOp::Kind::External;
        op.src = RECT{srcX, srcY, width, height};
        op.dst = RECT{dstX, dstY, 0, 0};
        op.source = this;
        op.sourceVersion = serial_;
        op.table = table;
        op.tableHash = hashOf(*table);
        op.replay = &PaletteBitmap::replayDraw;
        if (width > 0 && height > 0) {
            const auto edge = [](std::int64_t v) {
                return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
            };
            // The edges are added in 64 bits and clamped, as a position near the int limit plus a
            // width would overflow.
            const RECT written{dstX, dstY, edge(std::int64_t{dstX} + width),
                               edge(std::int64_t{dstY} + height)};
            // When the recorder does not take the draw, it is done directly below.
            if (target->recordExternal(op, written)) return;
        } else {
            return;
        }
    }
    int pitch = 0;
    // From here on, each way out has to unlock the target; only a failed lock returns without it.
    std::uint8_t* base = target->lock(&pitch);
    if (!base) return;
    // The game's targets are 640 by 480; smaller surfaces are clipped to
    // their own size so nothing is written outside them.
    const std::int64_t targetW = std::min(640, target->getWidth());
    const std::int64_t targetH = std::min(480, target->getHeight());
    std::int64_t dx = dstX, dy = dstY, sx = srcX, sy = srcY;
    // Right and bottom are inclusive, and are taken before the start is moved, so cutting the
    // start shortens the part. Drawing 30 columns at x -10 gives right 19, then dx 0 and sx 10
    // further on: 20 columns remain.
    std::int64_t right = dx + width - 1;
    std::int64_t bottom = dy + height - 1;
    if (dx >= targetW || dy >= targetH || right < 0 || bottom < 0) {
        target->unlock();
        return;
    }
    if (dx < 0) sx -= dx, dx = 0;
    if (dy < 0) sy -= dy, dy = 0;
    right = std::min(right, targetW - 1);
    bottom = std::min(bottom, targetH - 1);
    // Source columns and rows outside the picture are not drawn.
    if (sx < 0) dx -= sx, sx = 0;
    if (sy < 0) dy -= sy, sy = 0;
    // Only width_ - sx source columns are left. In a picture 50 wide, starting at source column 40
    // and target column 100, right is at most 109.
    right = std::min(right, dx + (width_ - sx) - 1);
    bottom = std::min(bottom, dy + (height_ - sy) - 1);
    if (right < dx || bottom < dy) {
        target->unlock();
        return;
    }
    // Despite its name this counts bytes per pixel, so 15 and 16 bits both give 2.
    int bpp = 1;
    switch (target->getPixelFormat().bitsPerPixel) {
        case 15:
        case 16:
            bpp = 2;
            break;
        case 24:
            bpp = 3;
            break;
        case 32:
            bpp = 4;
            break;
        default:
            bpp = 1;
            break;
    }
    std::int64_t cols = right - dx + 1;
    std::int64_t rows = bottom - dy + 1;
    // A target of a larger scale: the part in its pixels, from the picture
    // drawn at that scale when there is one.
    const int scale = target->getScale();
    const PaletteBitmap* from = this;
    if (scale != 1) {
        // Clipping is finished by now, so scaling covers whole blocks. At scale 2, dx 10, sx 4 and
        // 20 columns become 20, 8 and 40; drawEnlarged takes the source part unscaled.
        if (!scaled_ || scaledScale_ != scale) {
            drawEnlarged(static_cast<int>(sx), static_cast<int>(sy), cols, rows, base, pitch, bpp,
                         dx * scale, dy * scale, scale, *table);
            target->unlock();
            return;
        }
        from = scaled_.get();
        dx *= scale;
        dy *= scale;
        sx *= scale;
        sy *= scale;
        cols *= scale;
        rows *= scale;
    }
    Span span{base + static_cast<std::size_t>(dy) * pitch + static_cast<std::size_t>(dx) * bpp,
              pitch, sx, cols, table};
    switch (bpp) {
        case 2:
            // The rows come from the chosen picture, with its own transparency and opaque bounds.
            from->drawRows<2>(span, static_cast<int>(sy), rows);
            break;
        case 3:
            from->drawRows<3>(span, static_cast<int>(sy), rows);
            break;
        case 4:
            from->drawRows<4>(span, static_cast<int>(sy), rows);
            break;
        default:
            from->drawRows<1>(span, static_cast<int>(sy), rows);
            break;
    }
    target->unlock();
}

void PaletteBitmap::drawTiled(int srcX, int srcY, int tileWidth, int tileHeight,
                              QF_ddSurface* target, int dstX, int dstY, int areaWidth,
                              int areaHeight, const QF_Table* table) const {
    if (tileWidth == 0 || tileHeight == 0 || !target) return;
    // Tiles past the target's edges draw nothing, so the loops stop there.
    const std::int64_t limitX = std::min<std::int64_t>(std::int64_t{dstX} + areaWidth, 640);
    const std::int64_t limitY = std::min<std::int64_t>(std::int64_t{dstY} + areaHeight, 480);
    // A step of zero would divide by zero in firstTile, and a negative one would never reach the
    // limit.
    if (tileWidth < 0 || tileHeight < 0) return;
    // The first tile that reaches into the target on each axis.
    auto firstTile = [](std::int64_t start, std::int64_t step) {
        // Skips whole tiles, which keeps the pattern aligned: a start of -100 with step 30 becomes
        // -10, and -60 becomes 0.
        return start < 0 ? start + (-start) / step * step : start;
    };
    for (std::int64_t ty = firstTile(dstY, tileHeight); ty < limitY; ty += tileHeight) {
        for (std::int64_t tx = firstTile(dstX, tileWidth); tx < limitX; tx += tileWidth) {
            // A tile at a negative position starts at 0 with its source moved.
            const std::int64_t cutX = tx < 0 ? -tx : 0;
            const std::int64_t cutY = ty < 0 ? -ty : 0;
            // After firstTile the cut is smaller than the tile, so a positive size remains. A tile
            // 30 wide at -10 is drawn at 0, 20 wide, from srcX + 10.
            draw(static_cast<int>(srcX + cutX), static_cast<int>(srcY + cutY),
                 static_cast<int>(tileWidth - cutX), static_cast<int>(tileHeight - cutY), target,
                 static_cast<int>(tx + cutX), static_cast<int>(ty + cutY), table);
        }
    }
}
