// Direct pixel work on a surface: brightness, blending, reading rows.
#include <algorithm>
#include <cstring>

#include "framework/core/blend_square.h"
#include "framework/core/brightness.h"
#include "framework/core/dd_surface.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/pixel_format.h"
#include "framework/core/surface_recording.h"

void QF_ddSurface::adjustBrightness(int x, int y, int w, int h, unsigned amount, int mode) {
    if (w == 0 || h == 0 || pixels_.empty()) return;
    const unsigned k = std::min(amount / 10, 99u);
    if (k == 0) return;
    std::int64_t x0 = std::max<std::int64_t>(x, 0);
    std::int64_t y0 = std::max<std::int64_t>(y, 0);
    std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + w, getWidth());
    std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + h, getHeight());
    if (x1 <= x0 || y1 <= y0) return;
    if (recording()) {
        qf::frame::DrawOp op;
        op.kind = qf::frame::DrawOp::Kind::Brightness;
        op.dst = RECT{x, y, w, h};
        op.value = amount;
        op.flags = static_cast<std::uint32_t>(mode);
        recording_->recorder.add(op,
                                 RECT{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                                      static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)},
                                 false, true);
        return;
    }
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

RECT QF_ddSurface::squareBounds() const {
    return RECT{0, 0, std::min(639, getWidth()), std::min(479, getHeight())};
}

void QF_ddSurface::blendSquare(int x, int y, std::uint32_t colour, int size, float alpha) {
    if (!qf::pixels::squareWithin({x, y, size, colour, alpha}, squareBounds())) return;
    if (recording()) {
        qf::frame::DrawOp op;
        op.kind = qf::frame::DrawOp::Kind::Blend;
        op.dst = RECT{x, y, size, 0};
        op.value = colour;
        op.alpha = alpha;
        recording_->recorder.add(op, RECT{x, y, x + size, y + size}, false, true);
        return;
    }
    blendPixels(RECT{x, y, x + size, y + size}, colour, alpha);
}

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
        // The whole batch is one kept operation, compared by its content and
        // drawn by the batched blend; it paints within the squares' bounds.
        // The batches' storage is kept from frame to frame: a frame's
        // specks are thousands of squares, allocated anew each frame before.
        qf::frame::SurfaceRecording& recording = *recording_;
        if (recording.batchCount == recording.batches.size()) recording.batches.emplace_back();
        std::vector<qf::pixels::Square>& kept = recording.batches[recording.batchCount];
        kept.clear();
        kept.reserve(count);
        int left = bounds.right, top = bounds.bottom, right = bounds.left, bottom = bounds.top;
        // Three hash lanes, one a field pair, so their multiplications do
        // not wait for one another; joined at the end.
        std::uint64_t place = 1469598103934665603ull, look = 0x9E3779B97F4A7C15ull,
                      fade = 0xC2B2AE3D27D4EB4Full;
        constexpr std::uint64_t kPrime = 1099511628211ull;
        for (std::size_t i = 0; i < count; ++i) {
            const qf::pixels::Square& s = squares[i];
            if (!qf::pixels::squareWithin(s, bounds)) continue;
            kept.push_back(s);
            left = std::min(left, s.x);
            top = std::min(top, s.y);
            right = std::max(right, s.x + s.size);
            bottom = std::max(bottom, s.y + s.size);
            std::uint32_t alphaBits = 0;
            std::memcpy(&alphaBits, &s.alpha, sizeof alphaBits);
            place =
                (place ^ ((std::uint64_t(std::uint32_t(s.x)) << 32) | std::uint32_t(s.y))) * kPrime;
            look = (look ^ ((std::uint64_t(std::uint32_t(s.size)) << 32) | s.colour)) * kPrime;
            fade = (fade ^ alphaBits) * kPrime;
        }
        if (kept.empty()) return;
        const RECT written{left, top, right, bottom};
        std::uint64_t hash = place;
        hash = (hash ^ look) * kPrime;
        hash = (hash ^ fade) * kPrime;
        hash = (hash ^ kept.size()) * kPrime;
        qf::frame::DrawOp op;
        op.kind = qf::frame::DrawOp::Kind::External;
        op.dst = written;
        op.value = static_cast<std::uint32_t>(kept.size());
        // Found by its place in the frame, so the same batch in the next
        // frame is the same operation.
        op.sourceVersion = recording.batchCount++;
        op.tableHash = hash;
        op.replay = &QF_ddSurface::replayBatch;
        recording.recorder.add(op, written, false, true);
        return;
    }
    const qf::pixels::Square* end = squares + count;
    if (std::none_of(squares, end, [&](const qf::pixels::Square& s) {
            return qf::pixels::squareWithin(s, bounds);
        }))
        return;
    touch();
    qf::pixels::blendSquares({pixels_.data(), pitch_}, bounds, getPixelFormat(), channels_, squares,
                             count, scale_);
}

void QF_ddSurface::replayBatch(const qf::frame::DrawOp& op, QF_ddSurface* target,
                               const RECT& clip) {
    const qf::frame::SurfaceRecording& recording = *target->recording_;
    if (op.sourceVersion >= recording.batchCount) return;
    const std::vector<qf::pixels::Square>& squares = recording.batches[op.sourceVersion];
    const RECT& all = op.dst;
    if (clip.left <= all.left && clip.top <= all.top && clip.right >= all.right &&
        clip.bottom >= all.bottom) {
        target->touch();
        qf::pixels::blendSquares({target->pixels_.data(), target->pitch_}, target->squareBounds(),
                                 target->getPixelFormat(), target->channels_, squares.data(),
                                 squares.size(), target->scale_);
        return;
    }
    for (const qf::pixels::Square& s : squares) {
        const RECT cut{std::max(s.x, clip.left), std::max(s.y, clip.top),
                       std::min(s.x + s.size, clip.right), std::min(s.y + s.size, clip.bottom)};
        if (!cut.empty()) target->blendPixels(cut, s.colour, s.alpha);
    }
}

namespace {

template <int Bytes>
void readPixels(const std::uint8_t* p, int count, std::uint32_t* out) {
    for (int x = 0; x < count; ++x, p += Bytes) out[x] = qf::pixels::readPixel(p, Bytes);
}

}  // namespace

void QF_ddSurface::readRow(int row, std::uint32_t* out) {
    if (!out || row < 0 || row >= getHeight()) return;
    settle();
    const int bytes = getPixelFormat().bytesPerPixel();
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
