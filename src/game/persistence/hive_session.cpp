#include "game/persistence/hive_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <tuple>
#include <utility>
#include <vector>

#include "game/persistence/hive_files.h"

namespace velmora {

namespace {

constexpr char kHiveName[] = "user.reg";
// Far beyond anything the game stores; a larger file is not ours to parse.
constexpr off_t kMaxHiveBytes = 4 * 1024 * 1024;
constexpr int kAsideNames = 100;
// Damaged copies kept aside: the newest few; older ones go, so that the
// names never run out and saving never stops because of them.
constexpr int kKeptAside = 5;
// Names for the temporary file when something that cannot be removed (a
// folder with files in it) stands under the first.
constexpr int kTempNames = 10;

std::string numberedName(const std::string& base, int i, const char* suffix) {
    if (i == 0) return base + "." + suffix;
    return base + "." + std::to_string(i) + "." + suffix;
}

// Removes the oldest damaged copies of `base` in `dir` until there is room
// for one more of the newest few. Their change time tells when each was
// made (a hard link changes it as a copy sets it).
void pruneAside(int dir, const std::string& base) {
    // Oldest first; copies made within one tick of the clock by their
    // number, which grows as names are taken.
    std::vector<std::tuple<std::int64_t, long, int>> kept;
    for (int i = 0; i < kAsideNames; ++i) {
        struct stat info {};
        if (fstatat(dir, numberedName(base, i, "corrupt").c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            kept.emplace_back(info.st_ctim.tv_sec, info.st_ctim.tv_nsec, i);
    }
    if (kept.size() < static_cast<std::size_t>(kKeptAside)) return;
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + kKeptAside <= kept.size(); ++i)
        removeLeftover(dir, numberedName(base, std::get<2>(kept[i]), "corrupt").c_str());
}

}  // namespace

HiveSession::HiveSession(const CSettingsStore& store, bool create, LockWait wait) : store_(store) {
    const std::string& folder = store.folder();
    if (folder.empty()) return;
    if (create) makeFolders(folder);
    if (lock(folder, wait)) read();
}

HiveSession::~HiveSession() {
    // Kept while the lock is held, so no other session of the store can be
    // between this one's last write and the hive it leaves.
    if (lockFd_ >= 0 && !unreadable_ && !damaged_) store_.keepHive(std::move(hive_));
    if (lockFd_ >= 0) {
        flock(lockFd_, LOCK_UN);
        close(lockFd_);
    }
}

bool HiveSession::lock(const std::string& folder, LockWait wait) {
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    if (!lockWithin(dir, wait == LockWait::Patient ? kPatientLockMs : kBriefLockMs,
                    [this] { return store_.allows(StoreStep::WaitLock); })) {
        close(dir);
        return false;
    }
    lockFd_ = dir;
    return true;
}

void HiveSession::read() {
    // O_NONBLOCK: a FIFO planted under the hive's name must not hang us.
    const int fd = openat(lockFd_, kHiveName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        exists_ = errno != ENOENT;
        unreadable_ = exists_;
        return;
    }
    exists_ = true;
    struct stat info {};
    std::string text;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        unreadable_ = true;
    } else if (info.st_size > kMaxHiveBytes) {
        damaged_ = true;
    } else {
        switch (readUpTo(fd, static_cast<std::size_t>(kMaxHiveBytes), &text)) {
            case ReadResult::Whole:
                break;
            case ReadResult::TooLong:
                damaged_ = true;
                break;
            case ReadResult::Failed:
                unreadable_ = true;
                break;
        }
    }
    close(fd);
    if (unreadable_ || damaged_) return;
    // Unchanged since this store's last session: nothing to parse.
    if (store_.takeHive(text, &hive_)) return;
    HiveParse parsed = parseHive(text);
    text = std::string();
    hive_ = std::move(parsed.hive);
    // A file that is not empty but yields nothing was not understood either.
    damaged_ = !parsed.clean || (hive_.empty() && info.st_size > 0);
}

int HiveSession::createTemp(std::string* name) {
    for (int i = 0; i < kTempNames; ++i) {
        *name = numberedName(targetName_, i, "tmp");
        // Whatever an earlier run left there goes, without following it; a
        // new file of our own then takes the name.
        removeLeftover(targetDir_, name->c_str());
        const int fd = openat(targetDir_, name->c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

int HiveSession::copyAside(const char* name) {
    if (!store_.allows(StoreStep::CopyAside)) return EIO;
    const int from =
        openat(targetDir_, targetName_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (from < 0) return errno;
    const int to =
        openat(targetDir_, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0) {
        const int error = errno;
        close(from);
        return error;
    }
    bool ok = copyAll(from, to);
    ok = ok && store_.allows(StoreStep::SyncAside) && fsync(to) == 0;
    ok = close(to) == 0 && ok;
    close(from);
    if (ok) return 0;
    unlinkat(targetDir_, name, 0);
    return EIO;
}

bool HiveSession::keepDamagedAside() {
    pruneAside(targetDir_, targetName_);
    bool links = true;
    for (int i = 0; i < kAsideNames; ++i) {
        const std::string name = numberedName(targetName_, i, "corrupt");
        // A second name, or a copy, keeps the old file in its place until
        // the new one has replaced it.
        if (links) {
            errno = EPERM;
            if (store_.allows(StoreStep::LinkAside) &&
                linkat(targetDir_, targetName_.c_str(), targetDir_, name.c_str(), 0) == 0) {
                return syncFolder();
            }
            if (errno == EEXIST) continue;
            links = false;  // a file system without hard links
        }
        const int error = copyAside(name.c_str());
        if (error == 0) return syncFolder();
        if (error != EEXIST) return false;
    }
    return false;
}

bool HiveSession::syncFolder() {
    if (!store_.allows(StoreStep::SyncFolder)) return false;
    // EINVAL: a folder this file system cannot flush.
    return fsync(targetDir_) == 0 || errno == EINVAL;
}

bool HiveSession::commit() {
    if (!usable() || unreadable_) return false;
    // A hive that is a link is replaced where the link points, in that
    // folder, and the link stays.
    int dir = -1;
    if (!followLinks(lockFd_, kHiveName, &dir, &targetName_)) return false;
    targetDir_ = dir;
    const bool ok = replace();
    if (targetDir_ != lockFd_) close(targetDir_);
    targetDir_ = -1;
    return ok;
}

bool HiveSession::replace() {
    std::string temp;
    const int fd = createTemp(&temp);
    if (fd < 0) return false;
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (fstatat(targetDir_, targetName_.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode))
        fchmod(fd, old.st_mode & 0777);
    bool ok = store_.allows(StoreStep::WriteTemp) &&
              hive_.serialize([fd](std::string_view piece) { return writeAll(fd, piece); });
    ok = ok && store_.allows(StoreStep::SyncTemp) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && exists_ && damaged_) {
        ok = keepDamagedAside();
        if (ok) damaged_ = false;
    }
    if (ok && store_.beforeReplaceHook()) {
        const std::string folder =
            targetDir_ == lockFd_ ? store_.folder() : "/proc/self/fd/" + std::to_string(targetDir_);
        ok = store_.beforeReplaceHook()(folder + "/" + temp);
    }
    ok = ok && store_.allows(StoreStep::Replace) &&
         renameat(targetDir_, temp.c_str(), targetDir_, targetName_.c_str()) == 0;
    if (!ok) {
        unlinkat(targetDir_, temp.c_str(), 0);
        return false;
    }
    exists_ = true;
    // Until the folder is flushed, a power cut could bring the old hive back.
    return syncFolder();
}

}  // namespace velmora
