#include "framework/core/draw_recorder.h"

#include <algorithm>

#include "framework/core/dd_surface.h"

namespace qf::frame {

namespace {

std::vector<DrawRecorder*>& recorders() {
    static std::vector<DrawRecorder*> all;
    return all;
}

}  // namespace

DrawRecorder::DrawRecorder(QF_ddSurface* target, int width, int height)
    : target_(target),
      width_(width),
      height_(height),
      wordsPerRow_((width + 63) / 64),
      coverage_(static_cast<std::size_t>(wordsPerRow_) * height, 0) {
    recorders().push_back(this);
}

DrawRecorder::~DrawRecorder() {
    unpin();
    auto& all = recorders();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void DrawRecorder::add(const DrawOp& op, const RECT& written, bool opaque, bool reads) {
    if (op.kind == DrawOp::Kind::Blit && op.source && op.source != target_) {
        auto* source = static_cast<QF_ddSurface*>(const_cast<void*>(op.source));
        if (source->pinnedBy() != this) {
            if (DrawRecorder* other = source->pinnedBy()) other->flush();
            source->pin(this);
            pinned_.push_back(source);
        }
    }
    // Only the part on the surface counts.
    const RECT on{std::max(written.left, 0), std::max(written.top, 0),
                  std::min(written.right, width_), std::min(written.bottom, height_)};
    if (reads && !on.empty() && !covered(on)) repeatable_ = false;
    if (opaque && !on.empty()) cover(on);
    ops_.push_back(op);
}

void DrawRecorder::flush() {
    // Drawing may itself flush (a source read back): take the range first.
    while (executed_ < ops_.size()) {
        const DrawOp op = ops_[executed_++];
        target_->replay(op);
    }
    unpin();
}

void DrawRecorder::unrecordedWrite() {
    flush();
    opaque_ = true;
}

bool DrawRecorder::endFrame() {
    const bool unchanged =
        !opaque_ && lastComparable_ && executed_ == 0 && repeatable_ && ops_ == last_;
    if (!unchanged) flush();
    unpin();
    last_.swap(ops_);
    ops_.clear();
    lastComparable_ = !opaque_ && repeatable_;
    opaque_ = false;
    repeatable_ = true;
    executed_ = 0;
    std::fill(coverage_.begin(), coverage_.end(), std::uint64_t{0});
    return unchanged;
}

void DrawRecorder::flushAll() {
    for (DrawRecorder* r : recorders()) {
        if (r->pending()) r->flush();
    }
}

namespace {

// Bits [from, to) of a row of 64-bit words.
template <class Visit>
bool forBits(int from, int to, Visit visit) {
    while (from < to) {
        const int word = from / 64;
        const int end = std::min(to, (word + 1) * 64);
        const int count = end - from;
        const std::uint64_t mask =
            (count == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << count) - 1)) << (from % 64);
        if (!visit(word, mask)) return false;
        from = end;
    }
    return true;
}

}  // namespace

void DrawRecorder::cover(const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint64_t* row = coverage_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
        forBits(r.left, r.right, [row](int word, std::uint64_t mask) {
            row[word] |= mask;
            return true;
        });
    }
}

bool DrawRecorder::covered(const RECT& r) const {
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint64_t* row = coverage_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
        if (!forBits(r.left, r.right,
                     [row](int word, std::uint64_t mask) { return (row[word] & mask) == mask; }))
            return false;
    }
    return true;
}

void DrawRecorder::unpin() {
    for (QF_ddSurface* s : pinned_) {
        if (s->pinnedBy() == this) s->pin(nullptr);
    }
    pinned_.clear();
}

}  // namespace qf::frame
