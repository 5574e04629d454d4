// The bulletin board: children placed freely, drawn over its background in
// child order. Every dialog and panel of the game is one.
#pragma once

#include "framework/components/child_list.h"
#include "framework/components/manager.h"
#include "framework/components/with_background.h"

class QF_BBoardI : public QF_WithBackground<QF_ManagerI> {
public:
    QF_BBoardI() = default;
    // Children are not touched: they belong to the application.
    ~QF_BBoardI() override;

    void draw() override { drawOn(nullptr); }
    // As draw, onto `layer` (null: the effective layer).
    void drawOn(QF_LayerI* layer);

    // Children keep the depth they got when they were added.
    void setDepth(int depth) override { depth_ = depth; }
    void updateColors() override;
    int forwardsDrag() override { return 0; }
    // Forgets the children without telling them.
    void removeAllChildren() override;

    void setValue(std::int32_t key, std::int32_t value) override;
    void getValue(std::int32_t key, std::int32_t* out) const override;

    void addChild(QF_ComponentI* child) override;
    void removeChild(QF_ComponentI* child) override;
    void replaceChild(QF_ComponentI* oldChild, QF_ComponentI* newChild) override;
    int hasChild(QF_ComponentI* child) const override { return children_.contains(child); }
    QF_ComponentI* childAt(int x, int y) const override { return children_.at(x, y); }

protected:
    void forEachChild(const std::function<void(QF_ComponentI*)>& visit) const override;

private:
    // Children outlive the board; they must not reach back into it.
    void detachChildren();

    bool destroying_ = false;
    QF_ChildList children_;
};

class QF_BBoard : public QF_Manager {
public:
    // Paints the board and its tree onto `layer`.
    void drawOn(QF_LayerI* layer);
};
