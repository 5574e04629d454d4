// A screen made for no window, with its callbacks writing into one log
// together with the test doubles, so tests can check the order of calls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_component.h"
#include "framework/components/screen.h"

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        current_ = this;
        screen->setEventCallback(&ScreenTest::onEvent);
        screen->setCharCallback(&ScreenTest::onChar);
    }
    ~ScreenTest() override { current_ = nullptr; }

    // Components are declared after the screen, so they go first.
    std::unique_ptr<QF_ScreenI> screen = std::make_unique<QF_ScreenI>(nullptr);
    std::vector<std::string> log;
    std::int32_t eventResult = 0;

private:
    static std::int32_t onEvent(QF_Component* component, std::int32_t code, std::int32_t a,
                                std::int32_t b) {
        current_->log.push_back(std::string("event(") + (component ? "handle" : "null") + "," +
                                std::to_string(code) + "," + std::to_string(a) + "," +
                                std::to_string(b) + ")");
        return current_->eventResult;
    }
    static void onChar(std::uint32_t wParam, std::int32_t lParam) {
        current_->log.push_back("char(" + std::to_string(wParam) + "," + std::to_string(lParam) +
                                ")");
    }

    static inline ScreenTest* current_ = nullptr;
};
