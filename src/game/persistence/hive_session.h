// One locked read-change-write of the hive file.
//
// Two running copies of the game serialise on an advisory lock of the
// folder. Every write replaces the file atomically (a temporary file in the
// same folder, flushed, then renamed, and the folder flushed), so a crash or
// a full disk leaves the old or the new hive, never a torn one and never
// none. A hive with parts the reader could not understand, or one that is
// not empty yet yields nothing, is kept aside as "user.reg.corrupt" before a
// new one is written (the newest few copies are kept); one that cannot be
// read at all is never replaced. A hive that is a symbolic link is written
// through it: the new file replaces the link's target, in its folder.
#pragma once

#include <string>

#include "game/persistence/hive.h"
#include "game/persistence/settings_store.h"

namespace velmora {

// How long to wait for another copy of the game to let go of the lock.
enum class LockWait {
    Brief,    // about two seconds: an option the player can set again
    Patient,  // several times longer: the records and the saved game
};

// Holds the lock from construction to destruction; `commit` writes the hive
// back. Never nest two sessions of one store: the inner one would wait for
// the outer one's lock.
class HiveSession {
public:
    // With `create`, a missing folder is made; without, a missing folder or
    // hive just reads as empty.
    HiveSession(const CSettingsStore& store, bool create, LockWait wait = LockWait::Brief);
    ~HiveSession();
    HiveSession(const HiveSession&) = delete;
    HiveSession& operator=(const HiveSession&) = delete;

    // False when the lock could not be taken: nothing may be read or written.
    bool usable() const { return lockFd_ >= 0; }
    Hive& hive() { return hive_; }
    const Hive& hive() const { return hive_; }

    // Writes the hive; false when the file may still hold the old hive (it
    // then holds the old or the new one, whole).
    bool commit();

private:
    bool lock(const std::string& folder, LockWait wait);
    void read();
    bool replace();
    int createTemp(std::string* name);
    bool keepDamagedAside();
    int copyAside(const char* name);
    bool syncFolder();

    const CSettingsStore& store_;
    int lockFd_ = -1;
    // Where commit writes: the hive's folder and name, or the end of the
    // links the hive is.
    int targetDir_ = -1;
    std::string targetName_;
    Hive hive_;
    bool exists_ = false;      // a hive file was there
    bool unreadable_ = false;  // ... but could not be read: never replace it
    bool damaged_ = false;     // ... and held things we could not understand
};

}  // namespace velmora
