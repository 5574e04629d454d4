#include "framework/platform/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/platform/platform.h"

namespace qf::platform {

namespace {
bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

void closeKeepingErrno(int fd, int error) {
    ::close(fd);
    errno = error;
}

#ifdef __EMSCRIPTEN__
// In the browser the files live on the page's thread: every read from
// another thread (the music's, a few a second while it plays) waits for that
// thread and wakes it. A copy in memory reads on the thread that asked.
std::FILE* copiedIntoMemory(int fd, off_t size) {
    std::FILE* file = ::fmemopen(nullptr, static_cast<std::size_t>(size), "r+b");
    if (!file) {
        closeKeepingErrno(fd, errno);
        return nullptr;
    }
    char chunk[16384];
    off_t copied = 0;
    while (copied < size) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || std::fwrite(chunk, 1, static_cast<std::size_t>(got), file) !=
                            static_cast<std::size_t>(got)) {
            const int error = got < 0 ? errno : EIO;
            std::fclose(file);
            closeKeepingErrno(fd, error);
            return nullptr;
        }
        copied += got;
    }
    ::close(fd);
    std::rewind(file);
    return file;
}
#endif
}  // namespace

std::string resourcePath(const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return relative;
    Platform* p = current();
    const std::string dir = p ? p->executableDir() : std::string();
    if (dir.empty()) return relative;
    // Found from the binary's own place, so an installation moved to
    // another prefix (or staged with DESTDIR) still runs: first the
    // installed layout (bin/ beside share/), then the build folder.
    for (const std::string& base : {dir + "../share/velmora/", dir}) {
        if (exists(base + relative)) return base + relative;
    }
    return relative;
}

std::FILE* openResourceFile(const std::string& path) {
    // Without O_NONBLOCK opening a FIFO waits for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        closeKeepingErrno(fd, errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        closeKeepingErrno(fd, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    return copiedIntoMemory(fd, st.st_size);
#endif
    // Reads of a regular file then behave as a plain fopen's.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        closeKeepingErrno(fd, errno);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) closeKeepingErrno(fd, errno);
    return file;
}

}  // namespace qf::platform
