/*
 * Keeps the parameters of a requested native child window and logs where one would be created or
 * drawn. QF_CreateWin32 builds the implementation together with its handle; activate later records
 * the window.
 */
#include "framework/components/win32.h"

#include "framework/components/manager.h"
#include "framework/core/trace_log.h"
#include "framework/core/window.h"

// Null strings become empty, because std::string must not be built from a null pointer.
QF_Win32I::QF_Win32I(std::uint32_t extendedStyle, const char* className, const char* windowText,
                     std::uint32_t style)
    : extendedStyle_(extendedStyle),
      className_(className ? className : ""),
      windowText_(windowText ? windowText : ""),
      style_(style) {}

void QF_Win32I::activate(_QF_WindowI* window) {
    // The first window that has an application is kept; later calls return here.
    if (!window || window_ || !window->getApplication()) return;
    window_ = window;
    logBlit("QF_Win32I::activate - X,Y = %d,%d;  offsetX,Y = %d,%d; width,height=%d,%d\n", x_, y_,
            relX_, relY_, width_, height_);
    logBlit("QF_Win32I::activate - no native child window for class %s on this platform\n",
            className_.c_str());
}

void QF_Win32I::draw() {
    if (isZeroSize()) return;
    logBlit("QF_Win32I::draw\n");
}

void QF_Win32::setFilter(QF_Win32Filter filter) {
    if (auto* impl = implOf<QF_Win32I>(this)) impl->setFilter(filter);
}

QF_Win32* QF_CreateWin32(QF_Manager* parent, std::uint32_t extendedStyle, const char* className,
                         const char* windowText, std::uint32_t style, int width, int height) {
    auto* container = implOf<QF_ManagerI>(parent);
    if (!container) return nullptr;
    auto* impl = new QF_Win32I(extendedStyle, className, windowText, style);
    auto* handle = new QF_Win32;
    handle->attachImplementation(impl);
    impl->setValue(QF_ATTR_WIDTH, width);
    impl->setValue(QF_ATTR_HEIGHT, height);
    // The size is set before this, since a row or column reads a child's width and height while
    // adding it.
    container->addChild(impl);
    impl->initialize();
    return handle;
}
