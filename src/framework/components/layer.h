// One layer of a screen: at most one root component, drawn into the mixing
// surface of the window the screen was made for.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/object.h"

class QF_ComponentI;
class QF_ddSurface;
class _QF_WindowI;

class QF_LayerI : public QF_Implementation {
public:
    QF_LayerI(std::uint32_t id, const char* name, _QF_WindowI* window);
    // Detaches the root from the screen; the root belongs to the game.
    ~QF_LayerI() override;

    void setComponent(QF_ComponentI* component);
    QF_ComponentI* getComponent() const { return root_; }
    // The window's mixing surface, or null while it has none.
    QF_ddSurface* getSurface() const;
    void forgetComponent(QF_ComponentI* component);
    // Nothing is redrawn selectively: this only leaves a trace.
    void redrawLayerAndAbove();

    std::uint32_t getId() const { return id_; }
    const char* getName() const { return name_.c_str(); }
    _QF_WindowI* getWindow() const { return window_; }
    QF_LayerI* getNext() const { return next_; }
    QF_LayerI* getPrevious() const { return previous_; }
    void setNext(QF_LayerI* layer) { next_ = layer; }
    void setPrevious(QF_LayerI* layer) { previous_ = layer; }

private:
    std::uint32_t id_;
    QF_ComponentI* root_ = nullptr;
    QF_LayerI* next_ = nullptr;
    QF_LayerI* previous_ = nullptr;
    _QF_WindowI* window_;
    std::string name_;
};
