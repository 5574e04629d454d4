// Containers: they pass input to the child under the pointer and tree-wide
// settings (screen, layer, root, depth, window, colours) down to children.
// They never own their children.
#pragma once

#include <functional>

#include "framework/components/component.h"

class QF_ManagerI : public QF_ComponentI {
public:
    void setRoot(QF_ComponentI* root) override;
    void mouseDown(int x, int y) override;
    void mouseUp(int x, int y) override;
    void rightDown(int x, int y) override;
    void rightUp(int x, int y) override;
    void mouseMove(int x, int y) override;
    void moveBy(int dx, int dy) override;
    void setScreen(QF_ScreenI* screen) override;
    void setDepth(int depth) override;
    void setLayer(QF_LayerI* layer) override;
    void updateColors() override;
    void activate(_QF_WindowI* window) override;

    virtual void addChild(QF_ComponentI* child) = 0;
    virtual void removeChild(QF_ComponentI* child) = 0;
    virtual void replaceChild(QF_ComponentI* oldChild, QF_ComponentI* newChild) = 0;
    virtual int hasChild(QF_ComponentI* child) const = 0;
    // The child hit first at the point, or null.
    virtual QF_ComponentI* childAt(int x, int y) const = 0;

protected:
    // Every child in order; a container's settings pass down through this.
    virtual void forEachChild(const std::function<void(QF_ComponentI*)>& visit) const = 0;
    // Makes `child` this container's: parent, depth, layer, screen and root.
    void adopt(QF_ComponentI* child);
    // Makes `child` parentless and off-screen; the screen forgets it.
    static void release(QF_ComponentI* child);
};

class QF_Manager : public QF_Component {
public:
    void addChild(QF_Component* child);
    void removeChild(QF_Component* child);
    // Takes `newChild` out of this container first; nothing when either is
    // null or both are the same.
    void replaceChild(QF_Component* oldChild, QF_Component* newChild);

private:
    QF_ManagerI* manager() const;
};
