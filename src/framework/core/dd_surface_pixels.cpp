// Direct pixel work on a surface: brightness, blending, reading rows.
#include <algorithm>
#include <cstring>

#include "framework/core/blend_square.h"
#include "framework/core/brightness.h"
#include "framework/core/dd_surface.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/pixel_format.h"
#include "framework/core/surface_recording.h"

// Clips the rectangle to the surface, then either keeps the operation for the frame's end or
// changes the stored pixels now. The amount counts in tenths and stops at 99: 57 gives a step of
// 5, 2000 gives 99, and anything under 10 returns without work.
void QF_ddSurface::adjustBrightness(int x, int y, int w, int h, unsigned amount, int mode) {
    if (w == 0 || h == 0 || pixels_.empty()) return;
    const unsigned k = std::min(amount / 10, 99u);
    if (k == 0) return;
    // The edges are worked out in 64 bits because x + w may not fit an int. An x of -5 with a w of
    // 20 leaves columns 0 to 15.
    std::int64_t x0 = std::max<std::int64_t>(x, 0);
    std::int64_t y0 = std::max<std::int64_t>(y, 0);
    std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + w, getWidth());
    std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + h, getHeight());
    if (x1 <= x0 || y1 <= y0) return;
    if (recording()) {
        qf::frame::DrawOp op;
        op.kind = qf::frame::DrawOp::Kind::Brightness;
        // This RECT holds a place and a size, not four edges: replay() reads right as the width
        // and bottom as the height. It is the uncut rectangle; the clipped one goes to the
        // recorder as the area painted.
        op.dst = RECT{x, y, w, h};
        // The raw amount is kept, since replay() comes back through this method, which divides by
        // ten itself. Storing k here would divide twice.
        op.value = amount;
        op.flags = static_cast<std::uint32_t>(mode);
        recording_->recorder.add(op,
                                 RECT{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                                      static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)},
                                 false, true);
        return;
    }
    // From here on the edges are stored pixels, not units: at scale 2, units 10 to 20 become
    // pixels 20 to 40.
    x0 *= scale_;
    y0 *= scale_;
    x1 *= scale_;
    y1 *= scale_;
    const int bytes = getPixelFormat().bytesPerPixel();
    touch();
    qf::pixels::adjustBrightness({pixels_.data() + y0 * pitch_ + x0 * bytes, pitch_},
                                 static_cast<int>(x1 - x0), static_cast<int>(y1 - y0),
                                 getPixelFormat(), static_cast<int>(k), mode);
}

// The limits that recording, drawing and replaying of squares share. An 800 by 600 surface gives
// 639 and 479; one of 200 by 100 gives its own size.
RECT QF_ddSurface::squareBounds() const {
    return RECT{0, 0, std::min(639, getWidth()), std::min(479, getHeight())};
}

// A square that fails the bounds test is dropped whole, not cut.
void QF_ddSurface::blendSquare(int x, int y, std::uint32_t colour, int size, float alpha) {
    if (!qf::pixels::squareWithin({x, y, size, colour, alpha}, squareBounds())) return;
    if (recording()) {
        qf::frame::DrawOp op;
        op.kind = qf::frame::DrawOp::Kind::Blend;
        // Only the place and the size are kept, the size in right, where replay() looks for it.
        // The bottom stays 0, so the painted area has to be given to the recorder separately.
        op.dst = RECT{x, y, size, 0};
        op.value = colour;
        op.alpha = alpha;
        recording_->recorder.add(op, RECT{x, y, x + size, y + size}, false, true);
        return;
    }
    blendPixels(RECT{x, y, x + size, y + size}, colour, alpha);
}

// Takes a part in units and does no clipping, so the caller must have kept it inside the surface.
// At scale 2 a part of 3, 4, 8, 9 covers pixels 6, 8, 16, 18.
void QF_ddSurface::blendPixels(const RECT& unitPart, std::uint32_t colour, float alpha) {
    const RECT part{unitPart.left * scale_, unitPart.top * scale_, unitPart.right * scale_,
                    unitPart.bottom * scale_};
    const int bytes = getPixelFormat().bytesPerPixel();
    touch();
    qf::pixels::blendSquare(
        {pixels_.data() + std::int64_t{part.top} * pitch_ + std::int64_t{part.left} * bytes,
         pitch_},
        part.width(), part.height(), getPixelFormat(), channels_, colour, alpha);
}

void QF_ddSurface::blendSquares(const qf::pixels::Square* squares, std::size_t count) {
    const RECT bounds = squareBounds();
    if (recording()) {
        recordBatch(squares, count, bounds);
        return;
    }
    const qf::pixels::Square* end = squares + count;
    // When no square passes, which includes a count of 0, the surface is left alone, without even
    // a touch().
    if (std::none_of(squares, end, [&](const qf::pixels::Square& s) {
            return qf::pixels::squareWithin(s, bounds);
        }))
        return;
    touch();
    qf::pixels::blendSquares({pixels_.data(), pitch_}, bounds, getPixelFormat(), channels_, squares,
                             count, scale_);
}

void QF_ddSurface::recordBatch(const qf::pixels::Square* squares, std::size_t count,
                               const RECT& bounds) {
    // The whole batch is one kept operation, drawn by the batched blend; it
    // paints within the squares' bounds. The batches' storage is kept from
    // frame to frame: a frame's specks are thousands of squares.
    qf::frame::SurfaceRecording& recording = *recording_;
    const std::size_t place = recording.count;
    // Both lists grow together, so ids[place] exists for every batch. This comes before the
    // reference below is taken, as growing may move the batches.
    if (place == recording.batches.size()) {
        recording.batches.emplace_back();
        recording.ids.push_back(0);
    }
    std::vector<qf::pixels::Square>& kept = recording.batches[place];
    // Room for all the squares is made first and cut back to the accepted ones after the loop.
    kept.resize(count);
    qf::pixels::Square* out = kept.data();
    // The box starts inside out so that the first accepted square sets all four edges: a square at
    // 10, 20 of size 5 gives 10, 20, 15, 25.
    int left = bounds.right, top = bounds.bottom, right = bounds.left, bottom = bounds.top;
    for (std::size_t i = 0; i < count; ++i) {
        const qf::pixels::Square& s = squares[i];
        if (!qf::pixels::squareWithin(s, bounds)) continue;
        *out++ = s;
        left = std::min(left, s.x);
        top = std::min(top, s.y);
        right = std::max(right, s.x + s.size);
        bottom = std::max(bottom, s.y + s.size);
    }
    kept.resize(static_cast<std::size_t>(out - kept.data()));
    // Leaving before count is raised gives the same place to the next batch, and no id is used up.
    if (kept.empty()) return;
    // The same squares in the same place as in the last frame are the same
    // operation; the squares hold no padding, so their bytes say it.
    static_assert(sizeof(qf::pixels::Square) ==
                  3 * sizeof(int) + sizeof(std::uint32_t) + sizeof(float));
    const std::vector<qf::pixels::Square>* last =
        place < recording.lastCount ? &recording.lastBatches[place] : nullptr;
    const bool same =
        last && last->size() == kept.size() &&
        std::memcmp(last->data(), kept.data(), kept.size() * sizeof(qf::pixels::Square)) == 0;
    // The id stands for the content in op.tableHash: repeated squares keep last frame's id,
    // changed ones take a fresh number.
    recording.ids[place] = same ? recording.lastIds[place] : recording.nextId++;
    qf::frame::DrawOp op;
    op.kind = qf::frame::DrawOp::Kind::Batch;
    op.dst = RECT{left, top, right, bottom};
    op.value = static_cast<std::uint32_t>(kept.size());
    // The place is how replayBatch() finds the squares again; it turns away places at or past
    // count.
    op.sourceVersion = place;
    op.tableHash = recording.ids[place];
    ++recording.count;
    recording.recorder.add(op, op.dst, false, true);
}

// Draws a kept batch, cut to the clips. A count of 0 means no cutting at all, so a caller whose
// clips are all empty must not come here.
void QF_ddSurface::replayBatch(const qf::frame::DrawOp& op, const RECT* clips, std::size_t count,
                               const RECT* hole) {
    if (op.sourceVersion >= recording_->count) return;
    const std::vector<qf::pixels::Square>& squares = recording_->batches[op.sourceVersion];
    // Clips that together hold the whole batch need no cutting: they never
    // overlap, so their parts of it fill it when their areas add up to it.
    const RECT& all = op.dst;
    // For a batch of 100 by 50, clips holding 60 and 40 of its columns add up to 3000 + 2000 =
    // 5000, its whole area, and the cutting is dropped. The hole is still passed on.
    std::int64_t inside = 0;
    for (std::size_t c = 0; c < count; ++c) {
        const RECT& clip = clips[c];
        const std::int64_t w = std::min(clip.right, all.right) - std::max(clip.left, all.left);
        const std::int64_t h = std::min(clip.bottom, all.bottom) - std::max(clip.top, all.top);
        if (w > 0 && h > 0) inside += w * h;
    }
    if (inside == std::int64_t{all.right - all.left} * (all.bottom - all.top)) count = 0;
    touch();
    qf::pixels::blendSquares({pixels_.data(), pitch_}, squareBounds(), getPixelFormat(), channels_,
                             squares.data(), squares.size(), scale_, clips, count, hole);
}

namespace {

// The pixel size is a template argument, so the compiler can settle it once for the loop.
template <int Bytes>
void readPixels(const std::uint8_t* p, int count, std::uint32_t* out) {
    for (int x = 0; x < count; ++x, p += Bytes) out[x] = qf::pixels::readPixel(p, Bytes);
}

}  // namespace

// Gives one value per unit of the row, so out needs room for the surface's width. A row outside
// the surface leaves out untouched.
void QF_ddSurface::readRow(int row, std::uint32_t* out) {
    if (!out || row < 0 || row >= getHeight()) return;
    // Operations still waiting are drawn first; otherwise the row would show the pixels from
    // before them.
    settle();
    const int bytes = getPixelFormat().bytesPerPixel();
    // The row counts in units: at scale 2, row 5 starts at stored row 10.
    const std::uint8_t* p = pixels_.data() + static_cast<std::ptrdiff_t>(row) * scale_ * pitch_;
    if (scale_ != 1) {
        // The top left pixel of each unit stands for it.
        for (int x = 0; x < getWidth(); ++x)
            out[x] =
                qf::pixels::readPixel(p + static_cast<std::ptrdiff_t>(x) * scale_ * bytes, bytes);
        return;
    }
    switch (bytes) {
        case 2:
            readPixels<2>(p, width_, out);
            break;
        case 3:
            readPixels<3>(p, width_, out);
            break;
        case 4:
            readPixels<4>(p, width_, out);
            break;
        default:
            break;
    }
}
