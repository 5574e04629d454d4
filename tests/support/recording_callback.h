// A callback that records every call, for tests of the frame loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/object.h"

struct CallbackCall {
    std::string who;
    float elapsedMs;
    bool active;
};

// The log and the flag belong to the test and must outlive the callback: each call writes through
// log_ without a null check, while a null `deleted` just means that nobody asks about the
// destruction.
class RecordingCallback : public QF_Callback {
public:
    RecordingCallback(std::string name, std::vector<CallbackCall>* log, bool* deleted = nullptr)
        : name_(std::move(name)), log_(log), deleted_(deleted) {}
    ~RecordingCallback() override {
        if (deleted_) *deleted_ = true;
    }
    void invoke(float elapsedMs, bool active) override {
        log_->push_back({name_, elapsedMs, active});
        // The entry is in the log before the hook runs, so a hook that reads the log finds its own
        // call there.
        if (onInvoke) onInvoke();
    }
    void invokeValue(int) override {}

    std::function<void()> onInvoke;

private:
    std::string name_;
    std::vector<CallbackCall>* log_;
    bool* deleted_;
};
