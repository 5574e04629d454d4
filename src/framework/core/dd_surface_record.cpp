// A surface's side of the drawing kept to the end of the frame.
#include <algorithm>
#include <atomic>

#include "framework/core/dd_surface.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/surface_recording.h"

using qf::frame::DrawOp;
using qf::frame::DrawRecorder;

namespace {

// Rectangles that lie apart give an inverted result, such as left 20 and right 10, so callers test
// it before drawing.
RECT overlap(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

}  // namespace

// One counter serves all surfaces, so two of them do not get the same number; the first call gives
// 2. Relaxed order is enough because only the number itself matters.
std::uint64_t QF_ddSurface::nextVersion() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Draws the list of the recorder that holds this surface as a source. There must be a pin. It is
// cleared before the flush, whose closing unpin() skips surfaces that no longer name that
// recorder.
void QF_ddSurface::releasePin() {
    DrawRecorder* recorder = pinnedBy_;
    pinnedBy_ = nullptr;
    recorder->flush();
}

// During a replay nothing is flushed: the recorder would draw the later operations before the
// current one is finished.
void QF_ddSurface::settle() const {
    if (recording_ && !replaying_ && recording_->recorder.pending()) recording_->recorder.flush();
}

// A second call keeps the recording already there, along with its size.
void QF_ddSurface::startRecording() {
    if (!recording_)
        recording_ = std::make_unique<qf::frame::SurfaceRecording>(this, getWidth(), getHeight());
}

qf::frame::FrameEnd QF_ddSurface::endFrame() {
    if (!recording_) return qf::frame::FrameEnd{};
    // The recorder goes first because its replays still read this frame's batches. The damage and
    // parts it returns point into the recorder and hold until its next endFrame().
    const qf::frame::FrameEnd end = recording_->recorder.endFrame();
    // Everything kept is drawn: the frame's batches are the last frame's.
    recording_->endFrame();
    return end;
}

// False means nothing was kept and the drawing is still to be done. A kept operation counts as
// neither opaque nor reading what lies beneath.
bool QF_ddSurface::recordExternal(const DrawOp& op, const RECT& written) {
    if (!recording()) return false;
    recording_->recorder.add(op, written, false, false);
    return true;
}

void QF_ddSurface::replay(const DrawOp& op, const RECT* clip) {
    const RECT whole{0, 0, getWidth(), getHeight()};
    const RECT within = clip ? overlap(*clip, whole) : whole;
    // settle() relies on this flag. The cases leave by break, not return, so that the last line
    // clears it.
    replaying_ = true;
    switch (op.kind) {
        case DrawOp::Kind::Blit: {
            RECT d = op.dst, s = op.src;
            if (clip) {
                // Recorded as clippable: one source pixel to one of ours.
                const RECT cut = overlap(d, within);
                if (cut.empty()) break;
                // The source moves by as much as the target was cut. A target of 10, 10, 30, 30
                // cut to start at 15 turns a source of 100, 50, 120, 70 into 105, 50, 120, 70.
                s = RECT{s.left + (cut.left - d.left), s.top + (cut.top - d.top),
                         s.left + (cut.right - d.left), s.top + (cut.bottom - d.top)};
                d = cut;
            }
            blitPixels(&d, static_cast<QF_ddSurface*>(const_cast<void*>(op.source)), &s, op.flags,
                       nullptr);
            break;
        }
        case DrawOp::Kind::Fill: {
            const DDBLTFX fx{100, op.value};
            const RECT r = clip ? overlap(op.dst, within) : op.dst;
            if (!r.empty()) blitPixels(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx);
            break;
        }
        case DrawOp::Kind::Brightness: {
            const std::int64_t x = op.dst.left, y = op.dst.top;
            const std::int64_t x0 = std::max<std::int64_t>(x, within.left);
            const std::int64_t y0 = std::max<std::int64_t>(y, within.top);
            // Here right and bottom are a width and a height, as adjustBrightness() stored them.
            const std::int64_t x1 = std::min<std::int64_t>(x + op.dst.right, within.right);
            const std::int64_t y1 = std::min<std::int64_t>(y + op.dst.bottom, within.bottom);
            if (x1 > x0 && y1 > y0)
                adjustBrightness(static_cast<int>(x0), static_cast<int>(y0),
                                 static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), op.value,
                                 static_cast<int>(op.flags));
            break;
        }
        case DrawOp::Kind::Blend: {
            // Recorded only for squares inside the surface.
            const int size = op.dst.right;
            // The cut need not be square, so it goes to blendPixels() directly; the bounds test
            // was passed at recording.
            const RECT cut = overlap(
                RECT{op.dst.left, op.dst.top, op.dst.left + size, op.dst.top + size}, within);
            if (!cut.empty()) blendPixels(cut, op.value, op.alpha);
            break;
        }
        case DrawOp::Kind::Batch:
            if (clip) {
                replayBatch(op, &within, 1);
            } else {
                replayBatch(op, nullptr, 0);
            }
            break;
        case DrawOp::Kind::External:
            if (op.replay) op.replay(op, this, within);
            break;
    }
    replaying_ = false;
}

void QF_ddSurface::replay(const DrawOp& op, const RECT* clips, std::size_t count,
                          const RECT* hole) {
    if (op.kind != DrawOp::Kind::Batch) {
        RECT parts[4];
        for (std::size_t c = 0; c < count; ++c) {
            // Taking the hole out of a clip leaves at most four parts: a hole in the middle leaves
            // one on each side.
            const int n = hole ? partsOutside(clips[c], *hole, parts) : (parts[0] = clips[c], 1);
            for (int k = 0; k < n; ++k) replay(op, &parts[k]);
        }
        return;
    }
    // A batch goes over its squares once, for every clip.
    const RECT whole{0, 0, getWidth(), getHeight()};
    std::vector<RECT>& cuts = recording_->cuts;
    cuts.clear();
    for (std::size_t c = 0; c < count; ++c) {
        const RECT cut = overlap(clips[c], whole);
        if (!cut.empty()) cuts.push_back(cut);
    }
    // This return matters: replayBatch() would take zero clips as no cutting and draw the whole
    // batch.
    if (cuts.empty()) return;
    replaying_ = true;
    replayBatch(op, cuts.data(), cuts.size(), hole);
    replaying_ = false;
}
