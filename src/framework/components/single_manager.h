// Containers of at most one child. Adding another replaces the reference
// without telling the previous child.
#pragma once

#include "framework/components/manager.h"

class QF_SingleManagerI : public QF_ManagerI {
public:
    ~QF_SingleManagerI() override;

    void addChild(QF_ComponentI* child) override;
    void removeChild(QF_ComponentI* child) override;
    void replaceChild(QF_ComponentI* oldChild, QF_ComponentI* newChild) override;
    int hasChild(QF_ComponentI* child) const override { return child && child == child_; }
    QF_ComponentI* childAt(int x, int y) const override;
    QF_ComponentI* getChild() const { return child_; }

protected:
    void forEachChild(const std::function<void(QF_ComponentI*)>& visit) const override;

    QF_ComponentI* child_ = nullptr;
};
