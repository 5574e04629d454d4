#include "game/dialogs/focus_ring.h"

#include <algorithm>

#include "framework/components/component.h"
#include "framework/core/dd_surface.h"
#include "framework/core/pixel_format.h"
#include "framework/core/round_frame.h"
#include "game/dialogs/control.h"

namespace {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

Box boxOf(const CControl* control) {
    const auto* c = implOf<QF_ComponentI>(control->focusComponent());
    if (!c) return {};
    return {c->getX(), c->getY(), c->getWidth(), c->getHeight()};
}

// Rows of controls within this many pixels count as one row.
constexpr int kRowSlack = 8;

bool readsBefore(const CControl* a, const CControl* b) {
    const Box p = boxOf(a);
    const Box q = boxOf(b);
    if (std::abs(p.y - q.y) > kRowSlack) return p.y < q.y;
    return p.x < q.x;
}

// A rounded frame of `thickness` pixels just outside `b`, grown by `grow`.
void frame(QF_ddSurface* surface, Box b, int grow, int thickness, std::uint32_t pixel) {
    const RECT outer{b.x - grow, b.y - grow, b.x + b.width + grow, b.y + b.height + grow};
    qf::draw::roundFrame(surface, outer, thickness, pixel);
}

}  // namespace

void CFocusRing::add(CControl* control) {
    if (control && control->focusComponent()) controls_.push_back(control);
}

std::vector<CControl*> CFocusRing::ordered() const {
    std::vector<CControl*> out;
    for (CControl* c : controls_) {
        if (c->isEnabled()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), readsBefore);
    return out;
}

void CFocusRing::reset() { focused_ = nullptr; }

void CFocusRing::move(int delta) {
    const std::vector<CControl*> order = ordered();
    if (order.empty()) {
        focused_ = nullptr;
        return;
    }
    const auto at = std::find(order.begin(), order.end(), focused());
    const int n = static_cast<int>(order.size());
    const int index = static_cast<int>(at - order.begin());
    focused_ = order[static_cast<std::size_t>(((index + delta) % n + n) % n)];
}

CControl* CFocusRing::focused() const {
    if (focused_ && focused_->isEnabled()) return focused_;
    // Until moved, or when the focused control is disabled now, the first
    // enabled control has the focus.
    const std::vector<CControl*> order = ordered();
    return order.empty() ? nullptr : order.front();
}

void CFocusRing::draw(QF_ddSurface* surface) const {
    const CControl* control = focused();
    if (!surface || !control) return;
    const Box b = boxOf(control);
    if (b.width <= 0 || b.height <= 0) return;
    // The dialogs' warm gold on a dark brown edge, seen on light and dark
    // pictures alike.
    const auto& format = surface->getPixelFormat();
    const std::uint32_t edge = qf::pixels::fromColour(format, QF_Colour::rgb(74, 38, 12));
    const std::uint32_t gold = qf::pixels::fromColour(format, QF_Colour::rgb(255, 200, 60));
    frame(surface, b, 5, 5, edge);
    frame(surface, b, 4, 3, gold);
}
