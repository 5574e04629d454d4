// Where the per-user hive file lives, the seams tests use to stand for a
// failing disk or a crash, and the count of writes that did not reach it.
//
// Reading and writing the file is HiveSession's (hive_session.h).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "game/persistence/hive.h"

namespace velmora {

// The system calls of one write, in the order they are made. A damaged hive
// is kept aside by a hard link or, where the file system has none, by a
// copy; either is flushed to disk before the new hive replaces the old one.
enum class StoreStep {
    WaitLock,    // the lock is another's: a pause before trying again (reads too)
    WriteTemp,   // the new hive into the temporary file
    SyncTemp,    // fsync of the temporary file
    LinkAside,   // a second name for a damaged hive
    CopyAside,   // ... or a copy of it, where linking failed
    SyncAside,   // fsync of the copy
    SyncFolder,  // fsync of the folder, after keeping aside and after replacing
    Replace,     // the temporary file renamed over the hive
};

class CSettingsStore {
public:
    // `folder` holds "user.reg"; an empty folder makes a store that can
    // neither read nor write.
    explicit CSettingsStore(std::string folder);
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // $XDG_CONFIG_HOME/velmora, or ~/.config/velmora; empty when neither
    // can be found.
    static std::string defaultFolder();

    const std::string& folder() const { return folder_; }
    // Moves the store, e.g. so that a test of the whole game keeps away from
    // the real home folder.
    void setFolder(std::string folder);
    std::string hivePath() const;

    // Called after the temporary file is written and flushed, just before it
    // replaces the hive; returning false makes the write fail there (tests
    // use it to stand for a crash or a failing disk).
    using BeforeReplaceHook = std::function<bool(const std::string& tempPath)>;
    void setBeforeReplaceHook(BeforeReplaceHook hook) { beforeReplace_ = std::move(hook); }
    const BeforeReplaceHook& beforeReplaceHook() const { return beforeReplace_; }

    // Called before each step of a write; returning false makes that step's
    // call fail as the system's would (a failing link is a file system
    // without hard links). Tests use it to fail or end the write anywhere.
    // Both hooks are set while no write is under way, and are called on
    // whichever thread writes.
    using StepHook = std::function<bool(StoreStep step)>;
    void setStepHook(StepHook hook) { step_ = std::move(hook); }
    bool allows(StoreStep step) const { return !step_ || step_(step); }

    // Writes that did not reach the disk since the store was made, from any
    // thread. The game polls it, or listens, to tell the player.
    unsigned writeFailures() const { return failures_.load(); }
    // Called on the writing thread after each failed write, once the file's
    // lock is released.
    void setWriteFailureListener(std::function<void()> listener);
    void reportWriteFailure() const;

    // The hive the last session of this store left behind, so that the next
    // one skips parsing a file that still holds exactly that hive: a file
    // another program changed since reads afresh. Sessions are serialised by
    // the file's lock; the mutex keeps the hand-over safe between threads.
    void keepHive(Hive hive) const;
    // Moves the kept hive into `*out` when `text` is exactly its text.
    bool takeHive(std::string_view text, Hive* out) const;

private:
    std::string folder_;
    BeforeReplaceHook beforeReplace_;
    StepHook step_;
    mutable std::atomic<unsigned> failures_{0};
    mutable std::mutex listenerMutex_;
    std::function<void()> listener_;
    mutable std::mutex keptMutex_;
    mutable std::unique_ptr<Hive> kept_;
};

// The store of the running game, in the default folder.
CSettingsStore& settingsStore();

}  // namespace velmora
