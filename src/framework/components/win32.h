// A component meant to host a native child window. Our platform has no
// native child windows, so it remembers what it was asked to host, draws
// nothing and says so; the game never makes one.
#pragma once

#include <cstdint>
#include <string>

#include "framework/components/primitive.h"
#include "framework/core/window_handle.h"

class QF_Manager;

// (previous window procedure, window, message, wParam, lParam); 0 swallows
// the message.
using QF_Win32Filter = std::intptr_t (*)(void* previous, QF_HWND window, std::uint32_t message,
                                         std::uintptr_t wParam, std::intptr_t lParam);

class QF_Win32I : public QF_PrimitiveI {
public:
    QF_Win32I(std::uint32_t extendedStyle, const char* className, const char* windowText,
              std::uint32_t style);

    void draw() override;
    void activate(_QF_WindowI* window) override;

    // Always false here: there is no native child window to create.
    bool canHost() const { return false; }
    void setFilter(QF_Win32Filter filter) { filter_ = filter; }
    const char* getClassName() const { return className_.c_str(); }
    const char* getWindowText() const { return windowText_.c_str(); }
    _QF_WindowI* getWindow() const { return window_; }
    std::uint32_t getStyle() const { return style_; }
    std::uint32_t getExtendedStyle() const { return extendedStyle_; }

private:
    std::uint32_t extendedStyle_;
    std::string className_;
    std::string windowText_;
    std::uint32_t style_;
    _QF_WindowI* window_ = nullptr;
    QF_Win32Filter filter_ = nullptr;
};

class QF_Win32 : public QF_Primitive {
public:
    void setFilter(QF_Win32Filter filter);
};

// A QF_Win32 of the given size as a child of `parent`; null when the parent
// has no implementation.
QF_Win32* QF_CreateWin32(QF_Manager* parent, std::uint32_t extendedStyle, const char* className,
                         const char* windowText, std::uint32_t style, int width, int height);
