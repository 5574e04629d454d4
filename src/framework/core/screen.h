// Screens: ordered layers of components and the input state that turns
// window messages into component calls.
#pragma once

#include <cstdint>

#include "framework/core/object.h"

class _QF_WindowI;

class QF_ScreenI : public QF_Implementation {
public:
    explicit QF_ScreenI(_QF_WindowI* homeWindow);
    ~QF_ScreenI() override;

    // Replaces what getWindow returns; the pointer is stored as given, so null is possible.
    void enteringWindow(_QF_WindowI* window);
    bool hasSeveralLayers() const;
    _QF_WindowI* getWindow() const { return window_; }

    void onLeftDown(int x, int y);
    void onLeftUp(int x, int y);
    void onRightDown(int x, int y);
    void onRightUp(int x, int y);
    void onMouseMove(int x, int y);
    void onKeyDown(std::uint32_t wParam, std::int32_t lParam);
    void onKeyUp(std::uint32_t wParam, std::int32_t lParam);
    void onChar(std::uint32_t wParam, std::int32_t lParam);

private:
    // Fixed at construction, and null when the cast in QF_Screen's constructor fails. The
    // destructor deletes neither window.
    _QF_WindowI* homeWindow_;
    // Null until the first enteringWindow, whatever the home window is.
    _QF_WindowI* window_ = nullptr;
};

// Creates its QF_ScreenI on construction and deletes it on destruction.
class QF_Screen : public QF_Object {
public:
    explicit QF_Screen(QF_Implementation* homeWindow);
    ~QF_Screen() override;
};
