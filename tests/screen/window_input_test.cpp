// Input from the window procedure reaches the window's screen, or the
// application's input screen while one is set (an open dialog).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_component.h"
#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "support/headless_fixture.h"

namespace {

using qf::platform::Message;
using qf::platform::MessageKind;

// Builds an application with one window and hands messages straight to its WindowProc, so no
// message loop has to run. Components write what they receive to log, in order.
class WindowInputTest : public HeadlessTest {
protected:
    WindowInputTest() {
        appHandle.reset(QF_Application::createApplication(nullptr));
        device.reset(QF_DisplayDevice::createDisplayDevice(appHandle.get(), 640, 480, &handle));
        app = implOf<_QF_ApplicationI>(appHandle.get());
        window = implOf<_QF_WindowI>(handle);
    }
    // Both routes to a screen are cleared before the window is deleted. The members then go in
    // reverse order of declaration, so the device is destroyed before the application.
    ~WindowInputTest() override {
        app->setInputScreen(nullptr);
        window->setScreen(nullptr);
        delete handle;
    }

    // The call is synchronous: a test can read log as soon as it returns. Mouse messages use x and
    // y, while Char carries its character code in wParam.
    void deliver(MessageKind kind, int x = 0, int y = 0, std::uint32_t wParam = 0) {
        Message m;
        m.kind = kind;
        m.window = window->getHwnd();
        m.x = x;
        m.y = y;
        m.wParam = wParam;
        app->WindowProc(m.window, m);
    }

    std::unique_ptr<QF_Application> appHandle;
    std::unique_ptr<QF_DisplayDevice> device;
    QF_Window* handle = nullptr;
    _QF_ApplicationI* app = nullptr;
    _QF_WindowI* window = nullptr;
    std::vector<std::string> log;
};

// The point (250,210) lies inside both the board and the button, so the name in the log tells
// which screen got the message.
TEST_F(WindowInputTest, InputScreenTakesOverFromTheWindowsScreenWhileSet) {
    QF_ScreenI play(window);
    QF_ScreenI dialog(window);
    FakeComponent board("board", &log, 0, 0, 640, 480);
    FakeComponent button("button", &log, 200, 200, 100, 40);
    FakeComponent edit("edit", &log);
    edit.consumesKeys = 1;
    // The edit is put in no layer, so it is tied to the dialog by hand and can be reached only
    // through the keyboard focus.
    edit.setScreen(&dialog);
    play.setLayerComponent(&board, 0);
    dialog.setLayerComponent(&button, 0);
    dialog.setKeyboardFocus(&edit);
    window->setScreen(&play);
    // Drops anything the set-up above has logged, since the comparison at the end covers the whole
    // log.
    log.clear();

    deliver(MessageKind::LButtonDown, 250, 210);
    app->setInputScreen(&dialog);
    deliver(MessageKind::LButtonDown, 250, 210);
    deliver(MessageKind::RButtonUp, 250, 210);
    deliver(MessageKind::Char, 0, 0, 'a');
    app->setInputScreen(nullptr);
    // With the input screen cleared, the release goes to the board again; (5,6) lies outside the
    // button.
    deliver(MessageKind::LButtonUp, 5, 6);

    EXPECT_EQ(log, (std::vector<std::string>{"board.mouseDown(250,210)",
                                             "button.mouseDown(250,210)", "button.rightUp(250,210)",
                                             "edit.keyChar(97,0)", "board.mouseUp(5,6)"}));
}

}  // namespace
