// An event that wakes one waiter and then resets itself: sets that come
// before anyone waits wake a single wait.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class QF_AutoEvent {
public:
    void set();
    // Blocks until the event is set, then clears it.
    void wait();
    // As wait, but gives up after `timeout`; false when it did.
    bool waitFor(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};
