#include "framework/core/draw_recorder.h"

#include <algorithm>

#include "framework/core/dd_surface.h"

namespace qf::frame {

namespace {

// An opaque operation over at least one part in this many of the surface
// is an occluder.
constexpr std::int64_t kLargeShare = 16;

// A frame damaged in more than half its tiles is drawn in parts only when
// they are at most this many.
constexpr std::size_t kFewParts = 16;

std::vector<DrawRecorder*>& recorders() {
    static std::vector<DrawRecorder*> all;
    return all;
}

}  // namespace

DrawRecorder::DrawRecorder(QF_ddSurface* target, int width, int height)
    : target_(target), width_(width), height_(height), damage_(width, height) {
    recorders().push_back(this);
}

DrawRecorder::~DrawRecorder() {
    unpin();
    auto& all = recorders();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void DrawRecorder::add(const DrawOp& op, const RECT& written, bool opaque, bool reads,
                       bool clippable) {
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
    // A copy within the surface reads pixels other than those it paints.
    if (op.kind == DrawOp::Kind::Blit && op.source == target_) repeatable_ = false;
    if (opaque && !on.empty()) cover(on);
    // Worth cutting the earlier operations around: a dialog's filling, a
    // panel (a few tiles are not).
    if (opaque &&
        std::int64_t{on.width()} * on.height() * kLargeShare >= std::int64_t{width_} * height_) {
        occluder_ = ops_.size();
        occluded_ = on;
    }
    if (!clippable) clippable_ = false;
    ops_.push_back(op);
    written_.push_back(on.empty() ? RECT{} : on);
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

FrameEnd DrawRecorder::endFrame() {
    FrameEnd end;
    // Drawn in part only when the surface holds the last frame's list and
    // drawing this one twice would paint what drawing it once does: then
    // a pixel that only operations equal in both lists paint keeps its
    // value.
    if (!opaque_ && lastComparable_ && executed_ == 0 && repeatable_) {
        markDifferences();
        const int damaged = damage_.count();
        if (damaged == 0) {
            end.repeated = true;
        } else {
            end.damage = &damage_;
            damage_.rectangles(&parts_);
            if (tightenParts()) end.parts = &parts_;
            // Many small parts cost more in going over the list (and a
            // batch's squares) than the pixels they spare; past half the
            // tiles only a few large ones pay.
            const bool few = parts_.size() * ops_.size() <= std::size_t{1} << 16 &&
                             (damaged * 2 <= damage_.tiles() || parts_.size() <= kFewParts);
            if (clippable_ && few && damaged < damage_.tiles()) drawDamage();
        }
    }
    if (!end.repeated) flush();
    unpin();
    last_.swap(ops_);
    lastWritten_.swap(written_);
    ops_.clear();
    written_.clear();
    lastComparable_ = !opaque_ && repeatable_;
    opaque_ = false;
    repeatable_ = true;
    clippable_ = true;
    executed_ = 0;
    coverage_.clear();
    allCovered_ = false;
    occluder_ = 0;
    return end;
}

void DrawRecorder::markDifferences() {
    damage_.clear();
    differing_.clear();
    differingKept_ = true;
    const std::size_t n = ops_.size(), m = last_.size();
    // Equal heads and tails are matched; between them operations are
    // paired in order. Any order-keeping pairing is right: a pixel that
    // only equal pairs paint sees the same operations in the same order.
    std::size_t head = 0;
    while (head < n && head < m && ops_[head] == last_[head]) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && ops_[n - 1 - tail] == last_[m - 1 - tail]) ++tail;
    const std::size_t newCount = n - head - tail, oldCount = m - head - tail;
    for (std::size_t k = 0; k < std::max(newCount, oldCount); ++k) {
        const std::size_t i = head + k;
        if (k < newCount && k < oldCount && ops_[i] == last_[i]) continue;
        if (k < newCount) markDiffering(written_[i]);
        if (k < oldCount) markDiffering(lastWritten_[i]);
    }
}

void DrawRecorder::markDiffering(const RECT& r) {
    damage_.mark(r);
    if (r.empty() || !differingKept_) return;
    for (const RECT& d : differing_) {
        if (d == r) return;  // a piece's new frame paints where its last did
    }
    if (differing_.size() < kMostDiffering) {
        differing_.push_back(r);
    } else {
        differingKept_ = false;
    }
}

bool DrawRecorder::tightenParts() {
    if (!differingKept_) return false;
    // The parts never overlap, nor do their cut versions.
    std::size_t kept = 0;
    for (const platform::FrameRect& part : parts_) {
        const RECT p{part.x, part.y, part.x + part.width, part.y + part.height};
        RECT bounds{};
        for (const RECT& d : differing_) {
            const RECT cut{std::max(d.left, p.left), std::max(d.top, p.top),
                           std::min(d.right, p.right), std::min(d.bottom, p.bottom)};
            if (cut.empty()) continue;
            bounds =
                bounds.empty()
                    ? cut
                    : RECT{std::min(bounds.left, cut.left), std::min(bounds.top, cut.top),
                           std::max(bounds.right, cut.right), std::max(bounds.bottom, cut.bottom)};
        }
        if (bounds.empty()) continue;
        parts_[kept++] = {bounds.left, bounds.top, bounds.right - bounds.left,
                          bounds.bottom - bounds.top};
    }
    parts_.resize(kept);
    return true;
}

void DrawRecorder::drawDamage() {
    // The parts never overlap, so each is drawn alone: operation by
    // operation, each in every part it reaches, keeps every part's order.
    // Before the occluder nothing inside it is drawn: it paints every pixel
    // there, reading none, and only a copy within the surface (which never
    // comes here) reads pixels other than those it paints.
    clips_.clear();
    for (const platform::FrameRect& part : parts_)
        clips_.push_back(RECT{part.x, part.y, part.x + part.width, part.y + part.height});
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        const RECT& w = written_[i];
        const RECT* hole = i < occluder_ ? &occluded_ : nullptr;
        if (hole && hole->left <= w.left && hole->top <= w.top && hole->right >= w.right &&
            hole->bottom >= w.bottom)
            continue;
        reached_.clear();
        for (const RECT& clip : clips_) {
            if (w.left < clip.right && clip.left < w.right && w.top < clip.bottom &&
                clip.top < w.bottom)
                reached_.push_back(clip);
        }
        if (!reached_.empty()) target_->replay(ops_[i], reached_.data(), reached_.size(), hole);
    }
    executed_ = ops_.size();
}

void DrawRecorder::flushAll() {
    for (DrawRecorder* r : recorders()) {
        if (r->pending()) r->flush();
    }
}

namespace {

// More rectangles than this are not kept: a frame of many opaque pieces
// then counts as not painted over where they lie, and is drawn whole.
constexpr std::size_t kMostCovering = 64;

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

void DrawRecorder::cover(const RECT& r) {
    if (allCovered_) return;
    if (contains(r, RECT{0, 0, width_, height_})) {
        allCovered_ = true;
        coverage_.clear();
        return;
    }
    for (const RECT& c : coverage_) {
        if (contains(c, r)) return;
    }
    if (coverage_.size() < kMostCovering) coverage_.push_back(r);
}

bool DrawRecorder::covered(const RECT& r) const {
    // Once the whole surface is painted over, as most frames start, every
    // question has its answer.
    if (allCovered_) return true;
    for (const RECT& c : coverage_) {
        if (contains(c, r)) return true;
    }
    // Bands of rows between the rectangles' top and bottom edges: within a
    // band the same rectangles cross every row, and their spans must leave
    // no gap in r's.
    edges_.assign({r.top, r.bottom});
    for (const RECT& c : coverage_) {
        if (c.top > r.top && c.top < r.bottom) edges_.push_back(c.top);
        if (c.bottom > r.top && c.bottom < r.bottom) edges_.push_back(c.bottom);
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    for (std::size_t band = 0; band + 1 < edges_.size(); ++band) {
        const int top = edges_[band], bottom = edges_[band + 1];
        spans_.clear();
        for (const RECT& c : coverage_) {
            if (c.top <= top && c.bottom >= bottom && c.left < r.right && c.right > r.left)
                spans_.emplace_back(c.left, c.right);
        }
        std::sort(spans_.begin(), spans_.end());
        int reached = r.left;
        for (const auto& [left, right] : spans_) {
            if (left > reached) break;
            reached = std::max(reached, right);
        }
        if (reached < r.right) return false;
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
