// A screen as its window and the frame loop see it: something shown in a
// window that takes the window's input. The screens of components/screen.h
// fill it in; core knows no more of them, so it needs no component.
#pragma once

#include <cstdint>

#include "framework/core/object.h"

class _QF_WindowI;

class QF_WindowScreen : public QF_Implementation {
public:
    // More than one layer: the window then mixes them in a surface of its own.
    virtual bool hasSeveralLayers() const = 0;
    // The window now shows this screen.
    virtual void enteringWindow(_QF_WindowI* window) = 0;

    // Input from the window procedure, in picture coordinates.
    virtual void onLeftDown(int x, int y) = 0;
    virtual void onLeftUp(int x, int y) = 0;
    virtual void onRightDown(int x, int y) = 0;
    virtual void onRightUp(int x, int y) = 0;
    virtual void onMouseMove(int x, int y) = 0;
    // The key or character message's wParam and lParam.
    virtual void onKeyDown(std::uint32_t wParam, std::int32_t lParam) = 0;
    virtual void onKeyUp(std::uint32_t wParam, std::int32_t lParam) = 0;
    virtual void onChar(std::uint32_t wParam, std::int32_t lParam) = 0;
};
