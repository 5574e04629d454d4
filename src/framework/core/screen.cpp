/*
 * Gives a screen its implementation, which remembers two window pointers. The input handlers have
 * empty bodies, so a message passed to them changes nothing here.
 */
#include "framework/core/screen.h"

#include "framework/core/window.h"

QF_ScreenI::QF_ScreenI(_QF_WindowI* homeWindow) : homeWindow_(homeWindow) {}
QF_ScreenI::~QF_ScreenI() = default;

void QF_ScreenI::enteringWindow(_QF_WindowI* window) { window_ = window; }
bool QF_ScreenI::hasSeveralLayers() const { return false; }

void QF_ScreenI::onLeftDown(int, int) {}
void QF_ScreenI::onLeftUp(int, int) {}
void QF_ScreenI::onRightDown(int, int) {}
void QF_ScreenI::onRightUp(int, int) {}
void QF_ScreenI::onMouseMove(int, int) {}
void QF_ScreenI::onKeyDown(std::uint32_t, std::int32_t) {}
void QF_ScreenI::onKeyUp(std::uint32_t, std::int32_t) {}
void QF_ScreenI::onChar(std::uint32_t, std::int32_t) {}

QF_Screen::QF_Screen(QF_Implementation* homeWindow) {
    // The cast gives null when homeWindow is null or no _QF_WindowI, so the implementation may
    // hold a null home window.
    attachImplementation(new QF_ScreenI(dynamic_cast<_QF_WindowI*>(homeWindow)));
}

QF_Screen::~QF_Screen() { delete getImplementation(); }
