#include "game/board/save_worker.h"

CSaveWorker::CSaveWorker(const velmora::CSettingsStore& store) : store_(store) {}

CSaveWorker::~CSaveWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void CSaveWorker::save(const SavedGame& game) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // One save in flight at most: a thread starved of time (a loaded
        // machine) must not let the disk fall more than one move behind.
        idle_.wait(lock, [this] { return !writing_ && !pending_; });
        pending_ = game;
        // Started with the first save: most boards (and tests) never need it.
        if (!thread_.joinable()) thread_ = std::thread(&CSaveWorker::run, this);
    }
    wake_.notify_one();
}

void CSaveWorker::cancel() {
    std::unique_lock<std::mutex> lock(mutex_);
    pending_.reset();
    idle_.wait(lock, [this] { return !writing_; });
}

void CSaveWorker::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !writing_ && !pending_; });
}

int CSaveWorker::written() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

int CSaveWorker::failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

void CSaveWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping with nothing left to write
        const SavedGame game = *pending_;
        pending_.reset();
        writing_ = true;
        lock.unlock();
        const bool ok = writeGameOfAnyMode(game, store_);
        lock.lock();
        writing_ = false;
        ++(ok ? written_ : failed_);
        idle_.notify_all();
    }
}
