// Writes the saved game on a thread of its own, so that a frame never waits
// for the disk. Only the newest request counts: one that arrives while an
// older one still waits replaces it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "game/board/saved_game.h"

namespace velmora {
class CSettingsStore;
}

class CSaveWorker {
public:
    explicit CSaveWorker(const velmora::CSettingsStore& store);
    // Writes what still waits, then ends the thread.
    ~CSaveWorker();
    CSaveWorker(const CSaveWorker&) = delete;
    CSaveWorker& operator=(const CSaveWorker&) = delete;

    void save(const SavedGame& game);
    // Drops what waits and returns once no write is under way, so that the
    // caller's own write comes last.
    void cancel();
    // Returns once everything asked for is written.
    void flush();
    // Writes done and failed so far.
    int written() const;
    int failed() const;

private:
    void run();

    const velmora::CSettingsStore& store_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<SavedGame> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    int written_ = 0;
    int failed_ = 0;
    std::thread thread_;
};
