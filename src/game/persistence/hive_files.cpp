/*
 * Wraps the POSIX calls for making folders, locking, reading, writing, resolving symbolic links
 * and clearing leftovers. The functions share no state, retry reads and writes that a signal
 * interrupted, and leave the descriptors passed in open for the caller. Copying goes through the
 * same full-write loop as writing, and links are resolved to a folder descriptor and a name, ready
 * for calls such as openat.
 */
#include "game/persistence/hive_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

namespace velmora {

bool makeFolders(const std::string& folder) {
    // Starts at 1 so that the leading slash of an absolute path makes no empty prefix: "/a/b"
    // tries "/a", then "/a/b". A folder already there counts as made.
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i != folder.size() && folder[i] != '/') continue;
        const std::string prefix = folder.substr(0, i);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool lockWithin(int fd, int milliseconds, const std::function<bool()>& beforePause) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Waiters pause for random, growing times, so that several of them do
    // not keep waking together and one that has waited long still gets in.
    thread_local std::minstd_rand random(
        static_cast<unsigned>(std::hash<std::thread::id>()(std::this_thread::get_id()) ^
                              static_cast<std::size_t>(Clock::now().time_since_epoch().count())));
    int pauseMs = 1;
    // The lock is tried before the deadline is looked at, so a wait of 0 still makes one attempt.
    // Other errors than a held lock or a signal end the wait at once.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (Clock::now() >= deadline) return false;
        if (beforePause && !beforePause()) return false;
        // The first pause is 500 to 1499 microseconds; at the cap of 16 it is 8000 to 23999, so
        // the wait may run past the deadline by about one pause.
        std::this_thread::sleep_for(std::chrono::microseconds(
            500 * pauseMs + random() % (1000u * static_cast<unsigned>(pauseMs))));
        if (pauseMs < 16) pauseMs *= 2;
    }
    return true;
}

ReadResult readUpTo(int fd, std::size_t limit, std::string* text) {
    struct stat info {};
    if (fstat(fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) <= limit) {
        text->reserve(static_cast<std::size_t>(info.st_size));
    }
    char chunk[16384];
    while (true) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadResult::Failed;
        if (n == 0) return ReadResult::Whole;
        // Checked while reading as well, since the file may grow after fstat or report no size.
        // Text already in the string counts toward the limit, and a text too long is dropped
        // whole.
        if (text->size() + static_cast<std::size_t>(n) > limit) {
            *text = std::string();
            return ReadResult::TooLong;
        }
        text->append(chunk, static_cast<std::size_t>(n));
    }
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the bytes, so the loop goes on from there; a result of 0
        // counts as failure, or it could repeat forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool copyAll(int from, int to) {
    char chunk[16384];
    while (true) {
        const ssize_t n = read(from, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, std::string_view(chunk, static_cast<std::size_t>(n)))) return false;
    }
}

// On success the caller must close targetDir when it differs from dir; on failure the outputs are
// untouched and any folder opened here is closed.
bool followLinks(int dir, const std::string& name, int* targetDir, std::string* targetName) {
    // As many links as the system itself follows in one path.
    constexpr int kMaxLinks = 40;
    int at = dir;
    std::string leaf = name;
    const auto fail = [&] {
        if (at != dir) close(at);
        return false;
    };
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (fstatat(at, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode))
            break;  // the file itself, or nothing yet: it is written here
        // Forty links are followed; finding a forty-first fails, which also ends a loop of links.
        if (hops == kMaxLinks) return fail();
        char target[4096];
        const ssize_t n = readlinkat(at, leaf.c_str(), target, sizeof target - 1);
        if (n <= 0) return fail();
        const std::string path(target, static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
            // Relative targets start from the folder holding the link.
            const int next = openat(at, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (next < 0) return fail();
            // Closed only after openat, which needs the old folder to resolve a relative target.
            if (at != dir) close(at);
            at = next;
        }
        leaf = slash == std::string::npos ? path : path.substr(slash + 1);
        if (leaf.empty() || leaf == "." || leaf == "..") return fail();
    }
    *targetDir = at;
    *targetName = leaf;
    return true;
}

void removeLeftover(int dir, const char* name) {
    if (unlinkat(dir, name, 0) == 0 || errno == ENOENT) return;
    // unlink refuses folders (EISDIR on Linux, EPERM elsewhere); rmdir takes
    // only an empty one.
    if (errno == EISDIR || errno == EPERM) unlinkat(dir, name, AT_REMOVEDIR);
}

}  // namespace velmora
