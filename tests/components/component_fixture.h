// A screen on a headless 640 by 480 window, with its event callback and the
// components' sound player writing into one log, and pixel reads from the
// window's mixing surface.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/components/component.h"
#include "framework/components/factory.h"
#include "framework/components/sound_hook.h"
#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/components/layer.h"
#include "framework/core/pixel_format.h"
#include "framework/components/screen.h"
#include "framework/core/window.h"
#include "support/headless_fixture.h"
#include "support/surface_pixels.h"

class ComponentTest : public HeadlessTest {
protected:
    ComponentTest() : ComponentTest(QF_PixelFormat::xrgb8888()) {}
    // A desktop, and so a mixing surface, of the given pixel format.
    explicit ComponentTest(const QF_PixelFormat& desktop) {
        platform.setDesktopFormat(desktop);
        current_ = this;
        app.reset(QF_Application::createApplication(nullptr));
        device.reset(QF_DisplayDevice::createDisplayDevice(app.get(), 640, 480, &windowHandle));
        window = implOf<_QF_WindowI>(windowHandle);
        screen = std::make_unique<QF_ScreenI>(window);
        // The window makes its mixing surface for a screen of several layers.
        screen->addLayer(kLayer);
        screen->setEventCallback(&ComponentTest::onEvent);
        qf::components::setSoundPlayer(&ComponentTest::onSound);
    }
    ~ComponentTest() override {
        qf::components::setSoundPlayer(nullptr);
        if (window) window->setScreen(nullptr);
        delete windowHandle;
        current_ = nullptr;
    }

    static constexpr std::uint32_t kLayer = 1;

    // Makes `root` the root of the top layer and shows the screen in the window,
    // which converts the tree's colours for the mixing surface.
    void show(QF_Component* root) {
        screen->setLayerComponent(implOf<QF_ComponentI>(root), kLayer);
        window->setScreen(screen.get());
        log.clear();
    }

    QF_ddSurface* surface() const { return window->getMixingSurface(); }
    void clear(const QF_Colour& colour = QF_Colour{}) {
        velmora::test::fillSurface(surface(), colour);
    }
    QF_Colour pixelAt(int x, int y) const { return velmora::test::colourAt(surface(), x, y); }

    // Which handle an event came from, by the name set on it.
    static std::string nameOf(QF_Component* c) {
        return c ? (c->getName() ? c->getName() : "?") : "null";
    }

    std::vector<std::string> log;
    std::unique_ptr<QF_Application> app;
    std::unique_ptr<QF_DisplayDevice> device;
    QF_Window* windowHandle = nullptr;
    _QF_WindowI* window = nullptr;
    // Declared after the window, so it goes first.
    std::unique_ptr<QF_ScreenI> screen;

private:
    static std::int32_t onEvent(QF_Component* c, std::int32_t code, std::int32_t a,
                                std::int32_t b) {
        current_->log.push_back(nameOf(c) + ":" + std::to_string(code) + "(" + std::to_string(a) +
                                "," + std::to_string(b) + ")");
        return 0;
    }
    static void onSound(std::int32_t id) { current_->log.push_back("sound " + std::to_string(id)); }

    static inline ComponentTest* current_ = nullptr;
};

using Owned = std::unique_ptr<QF_Component>;

inline int valueOf(const QF_Component* c, std::int32_t key) {
    std::int32_t v = -1;
    c->getValue(key, &v);
    return v;
}

inline const QF_Colour kRed = QF_Colour::rgb(255, 0, 0);
inline const QF_Colour kGreen = QF_Colour::rgb(0, 255, 0);
inline const QF_Colour kBlue = QF_Colour::rgb(0, 0, 255);
inline const QF_Colour kBlack{};
