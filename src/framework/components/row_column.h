// The row/column: children laid out one after another along the width or
// the height, with margins, spacing and placement across.
#pragma once

#include "framework/components/child_list.h"
#include "framework/components/manager.h"
#include "framework/components/with_background.h"

class QF_RowColumnI : public QF_WithBackground<QF_ManagerI> {
public:
    QF_RowColumnI() = default;
    // Children are not touched: they belong to the application.
    ~QF_RowColumnI() override;

    void draw() override;
    void setValue(std::int32_t key, std::int32_t value) override;
    void getValue(std::int32_t key, std::int32_t* out) const override;

    // Appends and lays the children out again.
    void addChild(QF_ComponentI* child) override;
    void removeChild(QF_ComponentI* child) override;
    // In place, without a new layout.
    void replaceChild(QF_ComponentI* oldChild, QF_ComponentI* newChild) override;
    int hasChild(QF_ComponentI* child) const override { return children_.contains(child); }
    QF_ComponentI* childAt(int x, int y) const override { return children_.at(x, y); }

protected:
    void forEachChild(const std::function<void(QF_ComponentI*)>& visit) const override;

private:
    // Places the children and takes the size they need.
    void layout();

    std::int32_t orientation_ = QF_HORIZONTAL;
    std::int32_t spacing_ = 0;
    std::int32_t halign_ = QF_ALIGN_LEFT;
    std::int32_t valign_ = QF_ALIGN_TOP;
    std::int32_t marginX_ = 0;
    std::int32_t marginY_ = 0;
    bool destroying_ = false;
    QF_ChildList children_;
};

class QF_RowColumn : public QF_Manager {};
