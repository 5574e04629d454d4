// A component test double: records every call the screen makes on it into a
// shared log, and behaves like a leaf or a one-child container where a test
// needs the screen's bookkeeping to run (captures, hover list).
#pragma once

#include <string>
#include <vector>

#include "framework/components/component.h"
#include "framework/components/screen.h"

class FakeComponent : public QF_ComponentI {
public:
    FakeComponent(std::string name, std::vector<std::string>* log, int x = 0, int y = 0,
                  int width = 0, int height = 0, int depth = 0)
        : name_(std::move(name)), log_(log) {
        x_ = x;
        y_ = y;
        width_ = width;
        height_ = height;
        depth_ = depth;
    }

    void draw() override {}
    void mouseDown(int x, int y) override {
        record("mouseDown", x, y);
        if (capturesPresses && screen_) screen_->setLeftCapture(this);
    }
    void mouseUp(int x, int y) override { record("mouseUp", x, y); }
    void rightDown(int x, int y) override {
        record("rightDown", x, y);
        if (capturesPresses && screen_) screen_->setRightCapture(this);
    }
    void rightUp(int x, int y) override { record("rightUp", x, y); }
    // As a container with one child: the hover chain runs from here down.
    void mouseMove(int x, int y) override {
        record("mouseMove", x, y);
        if (!screen_) return;
        screen_->setHover(depth_, this);
        if (child && child->containsPoint(x, y)) {
            child->mouseMove(x, y);
        } else {
            screen_->clearHoverFrom(depth_ + 1);
        }
    }
    int keyChar(std::uint32_t code, std::int32_t) override {
        record("keyChar", static_cast<int>(code), 0);
        return consumesKeys;
    }
    void loseFocus() override { log_->push_back(name_ + ".loseFocus"); }
    void mouseLeave() override { log_->push_back(name_ + ".mouseLeave"); }
    void mouseEnter() override { log_->push_back(name_ + ".mouseEnter"); }
    void updateColors() override { log_->push_back(name_ + ".updateColors"); }
    void activate(_QF_WindowI*) override { log_->push_back(name_ + ".activate"); }

    bool capturesPresses = false;
    int consumesKeys = 0;
    FakeComponent* child = nullptr;

private:
    void record(const char* what, int x, int y) {
        log_->push_back(name_ + "." + what + "(" + std::to_string(x) + "," + std::to_string(y) +
                        ")");
    }

    std::string name_;
    std::vector<std::string>* log_;
};
