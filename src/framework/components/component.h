// The common base of every component implementation: the state the screen
// reads (depth, absolute rectangle, screen, layer) and the operations it
// calls to route input. Kinds fill in drawing and their own input handling.
#pragma once

#include <cstdint>

#include "framework/core/object.h"

// Codes of the events a screen reports to its event callback.
enum : std::int32_t {
    QF_EVENT_MOVE = 0,
    QF_EVENT_DOWN = 1,
    QF_EVENT_UP = 2,
    QF_EVENT_RIGHT_DOWN = 3,
    QF_EVENT_RIGHT_UP = 4,
    QF_EVENT_ENTER = 5,
    QF_EVENT_LEAVE = 6,
    QF_EVENT_VALUE = 7,
};

class QF_LayerI;
class QF_ScreenI;
class _QF_WindowI;

class QF_ComponentI : public QF_Implementation {
public:
    QF_ComponentI() = default;
    // Leaves the screen's captures, focus, hover list and layer roots.
    ~QF_ComponentI() override;

    virtual void initialize() {}
    virtual void draw() = 0;
    virtual void mouseDown(int x, int y) { (void)x, (void)y; }
    virtual void mouseUp(int x, int y) { (void)x, (void)y; }
    virtual void rightDown(int x, int y) { (void)x, (void)y; }
    virtual void rightUp(int x, int y) { (void)x, (void)y; }
    virtual void mouseMove(int x, int y) { (void)x, (void)y; }
    // Non-zero when the character was consumed.
    virtual int keyChar(std::uint32_t code, std::int32_t flags) {
        (void)code, (void)flags;
        return 0;
    }
    virtual void loseFocus() {}
    virtual void mouseLeave() {}
    virtual void mouseEnter() {}
    virtual void setScreen(QF_ScreenI* screen) { screen_ = screen; }
    virtual void setLayer(QF_LayerI* layer) { layer_ = layer; }
    virtual void updateColors() {}
    virtual void activate(_QF_WindowI* window) { (void)window; }

    QF_ScreenI* getScreen() const { return screen_; }
    QF_LayerI* getLayer() const { return layer_; }
    int getDepth() const { return depth_; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The absolute rectangle holds the point (right and bottom exclusive).
    bool containsPoint(int x, int y) const;

protected:
    int depth_ = 0;
    QF_LayerI* layer_ = nullptr;
    QF_ScreenI* screen_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// The handle the game holds; destroying it destroys the implementation.
class QF_Component : public QF_Object {
public:
    ~QF_Component() override;
};
