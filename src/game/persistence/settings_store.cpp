#include "game/persistence/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace velmora {

namespace {

constexpr char kHiveName[] = "user.reg";
constexpr char kTempName[] = "user.reg.tmp";
// Far beyond anything the game stores; a larger file is not ours to parse.
constexpr off_t kMaxHiveBytes = 4 * 1024 * 1024;
constexpr int kLockAttempts = 200;  // 10 ms apart: another copy holds it briefly
constexpr int kAsideNames = 100;

bool absolute(const char* path) { return path && path[0] == '/'; }

bool makeFolders(const std::string& folder) {
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i != folder.size() && folder[i] != '/') continue;
        const std::string prefix = folder.substr(0, i);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void pause10ms() {
    timespec wait{0, 10 * 1000 * 1000};
    nanosleep(&wait, nullptr);
}

}  // namespace

CSettingsStore::CSettingsStore(std::string folder) { setFolder(std::move(folder)); }

void CSettingsStore::setFolder(std::string folder) {
    folder_ = std::move(folder);
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string CSettingsStore::defaultFolder() {
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (absolute(config)) return std::string(config) + "/velmora";
    const char* home = std::getenv("HOME");
    if (!absolute(home)) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!absolute(home)) return {};
    return std::string(home) + "/.config/velmora";
}

std::string CSettingsStore::hivePath() const {
    return folder_.empty() ? std::string() : folder_ + "/" + kHiveName;
}

CSettingsStore& settingsStore() {
    static CSettingsStore store(CSettingsStore::defaultFolder());
    return store;
}

HiveSession::HiveSession(const CSettingsStore& store, bool create) : store_(store) {
    const std::string& folder = store.folder();
    if (folder.empty()) return;
    if (create) makeFolders(folder);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    int attempt = 0;
    while (flock(dir, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || ++attempt >= kLockAttempts) {
            close(dir);
            return;
        }
        pause10ms();
    }
    lockFd_ = dir;

    // O_NONBLOCK: a FIFO planted under the hive's name must not hang us.
    const int fd = openat(dir, kHiveName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        exists_ = errno != ENOENT;
        unreadable_ = exists_;
        return;
    }
    exists_ = true;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        unreadable_ = true;
    } else if (info.st_size > kMaxHiveBytes) {
        damaged_ = true;
    } else {
        std::string text;
        char chunk[16384];
        while (true) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                unreadable_ = true;
                break;
            }
            if (n == 0) break;
            text.append(chunk, static_cast<std::size_t>(n));
            if (text.size() > static_cast<std::size_t>(kMaxHiveBytes)) {
                damaged_ = true;
                text.clear();
                break;
            }
        }
        if (!unreadable_ && !damaged_) {
            HiveParse parsed = parseHive(text);
            hive_ = std::move(parsed.hive);
            damaged_ = !parsed.clean;
        }
    }
    close(fd);
}

HiveSession::~HiveSession() {
    if (lockFd_ >= 0) {
        flock(lockFd_, LOCK_UN);
        close(lockFd_);
    }
}

bool HiveSession::keepDamagedAside() {
    for (int i = 0; i < kAsideNames; ++i) {
        char name[64];
        if (i == 0) {
            std::snprintf(name, sizeof name, "%s.corrupt", kHiveName);
        } else {
            std::snprintf(name, sizeof name, "%s.%d.corrupt", kHiveName, i);
        }
        // A second name for the old file keeps it in place until the new one
        // has replaced it.
        if (linkat(lockFd_, kHiveName, lockFd_, name, 0) == 0) return true;
        if (errno == EEXIST) continue;
        if (renameat2(lockFd_, kHiveName, lockFd_, name, RENAME_NOREPLACE) == 0) {
            exists_ = false;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool HiveSession::commit() {
    if (!usable() || unreadable_) return false;
    if (exists_ && damaged_) {
        if (!keepDamagedAside()) return false;
        damaged_ = false;
    }
    const std::string text = hive_.serialize();
    const int fd = openat(lockFd_, kTempName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    const std::string tempPath = store_.folder() + "/" + kTempName;
    if (ok && store_.beforeReplaceHook()) ok = store_.beforeReplaceHook()(tempPath);
    ok = ok && renameat(lockFd_, kTempName, lockFd_, kHiveName) == 0;
    if (!ok) {
        unlinkat(lockFd_, kTempName, 0);
        return false;
    }
    fsync(lockFd_);
    exists_ = true;
    return true;
}

}  // namespace velmora
