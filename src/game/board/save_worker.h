// Writes the saved game on a thread of its own, so that a frame does not
// wait for the disk. A request waits only while the one before it is still
// unwritten, so that what is on disk is never more than one save behind.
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

    // Waits for the save before it, then hands `game` to the thread.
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
