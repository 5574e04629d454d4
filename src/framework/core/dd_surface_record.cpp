// A surface's side of the drawing kept to the end of the frame.
#include <atomic>

#include "framework/core/dd_surface.h"
#include "framework/core/draw_recorder.h"

using qf::frame::DrawOp;
using qf::frame::DrawRecorder;

std::uint64_t QF_ddSurface::nextVersion() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

void QF_ddSurface::releasePin() {
    DrawRecorder* recorder = pinnedBy_;
    pinnedBy_ = nullptr;
    recorder->flush();
}

void QF_ddSurface::settle() const {
    if (recorder_ && !replaying_ && recorder_->pending()) recorder_->flush();
}

void QF_ddSurface::startRecording() {
    if (!recorder_) recorder_ = std::make_unique<DrawRecorder>(this, width_, height_);
}

bool QF_ddSurface::endFrame() { return recorder_ ? recorder_->endFrame() : false; }

bool QF_ddSurface::recordExternal(const DrawOp& op, const RECT& written) {
    if (!recording()) return false;
    recorder_->add(op, written, false, false);
    return true;
}

void QF_ddSurface::replay(const DrawOp& op) {
    replaying_ = true;
    switch (op.kind) {
        case DrawOp::Kind::Blit:
            blitPixels(&op.dst, static_cast<QF_ddSurface*>(const_cast<void*>(op.source)), &op.src,
                       op.flags, nullptr);
            break;
        case DrawOp::Kind::Fill: {
            const DDBLTFX fx{100, op.value};
            blitPixels(&op.dst, nullptr, nullptr, DDBLT_COLORFILL, &fx);
            break;
        }
        case DrawOp::Kind::Brightness:
            adjustBrightness(op.dst.left, op.dst.top, op.dst.right, op.dst.bottom, op.value,
                             static_cast<int>(op.flags));
            break;
        case DrawOp::Kind::Blend:
            blendSquare(op.dst.left, op.dst.top, op.value, op.dst.right, op.alpha);
            break;
        case DrawOp::Kind::External:
            if (op.replay) op.replay(op, this);
            break;
    }
    replaying_ = false;
}
