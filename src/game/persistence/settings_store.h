// Where the per-user hive file lives, and one locked read-change-write of it.
//
// Two running copies of the game serialise on an advisory lock of the
// folder. Every write replaces the file atomically (a temporary file in the
// same folder, flushed, then renamed), so a crash or a full disk leaves the
// old or the new hive, never a torn one. A hive with parts the reader could
// not understand is kept aside as "user.reg.corrupt" before a new one is
// written, and one that cannot be read at all is never replaced.
#pragma once

#include <functional>
#include <string>

#include "game/persistence/hive.h"

namespace velmora {

class CSettingsStore {
public:
    // `folder` holds "user.reg"; an empty folder makes a store that can
    // neither read nor write.
    explicit CSettingsStore(std::string folder);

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

private:
    std::string folder_;
    BeforeReplaceHook beforeReplace_;
};

// The store of the running game, in the default folder.
CSettingsStore& settingsStore();

// Holds the lock from construction to destruction; `commit` writes the hive
// back. Never nest two sessions of one store.
class HiveSession {
public:
    // With `create`, a missing folder is made; without, a missing folder or
    // hive just reads as empty.
    HiveSession(const CSettingsStore& store, bool create);
    ~HiveSession();
    HiveSession(const HiveSession&) = delete;
    HiveSession& operator=(const HiveSession&) = delete;

    // False when the lock could not be taken: nothing may be read or written.
    bool usable() const { return lockFd_ >= 0; }
    Hive& hive() { return hive_; }
    const Hive& hive() const { return hive_; }

    // Writes the hive; false when it stays as it was on disk.
    bool commit();

private:
    bool keepDamagedAside();

    const CSettingsStore& store_;
    int lockFd_ = -1;
    Hive hive_;
    bool exists_ = false;      // a hive file was there
    bool unreadable_ = false;  // ... but could not be read: never replace it
    bool damaged_ = false;     // ... and held things we could not understand
};

}  // namespace velmora
