// The ordered children of a bulletin board or a row/column (not owned).
#pragma once

#include <algorithm>
#include <vector>

#include "framework/components/component.h"

class QF_ChildList {
public:
    bool contains(const QF_ComponentI* child) const {
        return std::find(items_.begin(), items_.end(), child) != items_.end();
    }
    void append(QF_ComponentI* child) { items_.push_back(child); }
    void remove(const QF_ComponentI* child) { std::erase(items_, child); }
    // `newChild` takes `oldChild`'s place; false when old is not here.
    bool replace(const QF_ComponentI* oldChild, QF_ComponentI* newChild) {
        auto it = std::find(items_.begin(), items_.end(), oldChild);
        if (it == items_.end()) return false;
        *it = newChild;
        return true;
    }
    // The last child whose rectangle holds the point: the one drawn on top.
    QF_ComponentI* at(int x, int y) const {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if ((*it)->containsPoint(x, y)) return *it;
        }
        return nullptr;
    }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    const std::vector<QF_ComponentI*>& items() const { return items_; }

private:
    std::vector<QF_ComponentI*> items_;
};
