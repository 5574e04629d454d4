// Screens: ordered layers of components and the input state that turns
// window messages into component calls.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/object.h"
#include "framework/core/window_screen.h"

class LayerSurfacePool;
class QF_Component;
class QF_ComponentI;
class QF_LayerI;
class _QF_DisplayDeviceI;
class _QF_WindowI;

// (component handle or null, event code, a, b); the dispatch ignores the
// result. Each callback may carry its object, so two screens of one kind
// call their own.
using QF_EventCallback = std::function<std::int32_t(QF_Component* component, std::int32_t code,
                                                    std::int32_t a, std::int32_t b)>;
// The key or character message's wParam and lParam.
using QF_KeyCallback = std::function<void(std::uint32_t wParam, std::int32_t lParam)>;
using QF_EnterCallback = std::function<void()>;

class QF_ScreenI : public QF_WindowScreen {
public:
    static constexpr int kHoverDepths = 20;

    explicit QF_ScreenI(_QF_WindowI* homeWindow);
    ~QF_ScreenI() override;

    // --- layers ------------------------------------------------------------
    void addLayer(std::uint32_t id);
    void setLayerComponent(QF_ComponentI* component, std::uint32_t id);
    QF_LayerI* getFirstLayer() const { return first_; }
    QF_LayerI* getLastLayer() const { return last_; }
    bool hasSeveralLayers() const override;

    // --- windows -----------------------------------------------------------
    void enteringWindow(_QF_WindowI* window) override;
    _QF_WindowI* getWindow() const { return window_; }
    _QF_WindowI* getHomeWindow() const { return homeWindow_; }
    _QF_DisplayDeviceI* getDisplayDevice() const { return device_; }
    LayerSurfacePool* getSurfacePool() const { return pool_; }
    void forceScreenReBlt();

    // --- input from the window procedure -----------------------------------
    void onLeftDown(int x, int y) override;
    void onLeftUp(int x, int y) override;
    void onRightDown(int x, int y) override;
    void onRightUp(int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onKeyDown(std::uint32_t wParam, std::int32_t lParam) override;
    void onKeyUp(std::uint32_t wParam, std::int32_t lParam) override;
    void onChar(std::uint32_t wParam, std::int32_t lParam) override;
    int getLastX() const { return lastX_; }
    int getLastY() const { return lastY_; }

    // --- what components call ----------------------------------------------
    std::int32_t reportEvent(QF_ComponentI* component, std::int32_t code, std::int32_t a,
                             std::int32_t b);
    void setHover(int depth, QF_ComponentI* component);
    void clearHoverFrom(int start);
    QF_ComponentI* getHover(int depth) const;
    int getHoverCount() const { return hoverCount_; }
    void setKeyboardFocus(QF_ComponentI* component);
    QF_ComponentI* getKeyboardFocus() const { return focus_; }
    void setLeftCapture(QF_ComponentI* component) { leftCapture_ = component; }
    void setRightCapture(QF_ComponentI* component) { rightCapture_ = component; }
    void setMoveCapture(QF_ComponentI* component) { moveCapture_ = component; }
    QF_ComponentI* getLeftCapture() const { return leftCapture_; }
    QF_ComponentI* getRightCapture() const { return rightCapture_; }
    QF_ComponentI* getMoveCapture() const { return moveCapture_; }
    bool getLeftPressFlag() const { return leftPress_; }
    void setLeftPressFlag(bool pressed) { leftPress_ = pressed; }
    // Drops every reference to a component that is removed or destroyed.
    void forgetComponent(QF_ComponentI* component);

    // --- the game's callbacks (null clears) --------------------------------
    void setEventCallback(QF_EventCallback callback) { eventCallback_ = callback; }
    void setKeyDownCallback(QF_KeyCallback callback) { keyDownCallback_ = callback; }
    void setKeyUpCallback(QF_KeyCallback callback) { keyUpCallback_ = callback; }
    void setCharCallback(QF_KeyCallback callback) { charCallback_ = callback; }
    void setEnterCallback(QF_EnterCallback callback) { enterCallback_ = callback; }

private:
    enum class Press { LeftDown, LeftUp, RightDown, RightUp, Move };
    // Gives the event to the topmost root under the point, from `layer` down.
    bool walk(QF_LayerI* layer, Press press, int x, int y);
    bool walkTopTwo(Press press, int x, int y);
    void notify(std::int32_t code, int x, int y);
    void storePosition(int x, int y);
    void clearHoverList();

    _QF_DisplayDeviceI* device_ = nullptr;
    _QF_WindowI* window_ = nullptr;
    _QF_WindowI* homeWindow_;
    QF_ComponentI* hover_[kHoverDepths] = {};
    std::int32_t hoverCount_ = 0;
    QF_LayerI* first_ = nullptr;
    QF_LayerI* last_ = nullptr;
    LayerSurfacePool* pool_ = nullptr;
    QF_ComponentI* focus_ = nullptr;
    QF_ComponentI* leftCapture_ = nullptr;
    QF_ComponentI* rightCapture_ = nullptr;
    QF_ComponentI* moveCapture_ = nullptr;
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    bool leftPress_ = true;
    QF_EventCallback eventCallback_ = nullptr;
    QF_KeyCallback keyUpCallback_ = nullptr;
    QF_KeyCallback keyDownCallback_ = nullptr;
    QF_KeyCallback charCallback_ = nullptr;
    QF_EnterCallback enterCallback_ = nullptr;
};

// The game derives its play screen and its dialogs from this handle.
class QF_Screen : public QF_Object {
public:
    // `homeWindow` is the implementation of the window the screen is for.
    explicit QF_Screen(QF_Implementation* homeWindow);
    ~QF_Screen() override;

    // The second value is not used; take the new layer with getLastLayer.
    void addLayer(std::uint32_t id, std::uint32_t unused);
    void setLayerComponent(QF_Component* component, std::uint32_t id);
    void setEventCallback(QF_EventCallback callback);
    void setKeyDownCallback(QF_KeyCallback callback);
    void setKeyUpCallback(QF_KeyCallback callback);
    void setCharCallback(QF_KeyCallback callback);
    void setEnterCallback(QF_EnterCallback callback);

private:
    QF_ScreenI* impl() const;
};
