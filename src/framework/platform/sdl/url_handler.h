// Handing web addresses to the desktop's handler. SDL starts xdg-open from
// a child process and reports success even when there is no such program,
// or when xdg-open then fails, so the game would never learn that nothing
// opened; and that child, forked from a game whose music threads run, runs
// SDL's code before the program, which can wait for ever on a lock another
// thread held at the fork. The launcher spawns xdg-open itself and watches
// how it ends.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace qf::platform {

// True when `program` is an executable file in one of the folders of
// `searchPath` (a PATH value: folders separated by ':', empty meaning the
// current folder).
bool programOnPath(const std::string& program, const std::string& searchPath);

class UrlLauncher {
public:
    // A failure later than this after the start is the browser's own end,
    // not a page that could not be shown: xdg-open may wait for the browser.
    static constexpr std::int64_t kReportWithinMs = 20000;

    // `program` is looked up on PATH and given the address as its one
    // argument (xdg-open; tests give another).
    explicit UrlLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}

    // Starts the program without a shell and without waiting for it; false
    // when it cannot be started. `nowMs` is a monotonic time.
    bool start(const std::string& url, std::int64_t nowMs);
    // Addresses whose program has ended in failure since the last call
    // (within kReportWithinMs of its start). Never blocks.
    std::vector<std::string> failures(std::int64_t nowMs);
    // No program started is still running.
    bool idle() const { return running_.empty(); }

private:
    struct Launch {
        pid_t pid;
        std::string url;
        std::int64_t startedMs;
    };
    std::string program_;
    std::vector<Launch> running_;
};

}  // namespace qf::platform
