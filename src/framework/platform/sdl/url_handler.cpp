#include "framework/platform/sdl/url_handler.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace qf::platform {

bool programOnPath(const std::string& program, const std::string& searchPath) {
    if (program.empty() || program.find('/') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = searchPath.find(':', start);
        const std::size_t length = (end == std::string::npos ? searchPath.size() : end) - start;
        std::string path = length == 0 ? std::string(".") : searchPath.substr(start, length);
        path += '/';
        path += program;
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(path.c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool UrlLauncher::start(const std::string& url, std::int64_t nowMs) {
    const char* path = std::getenv("PATH");
    if (!programOnPath(program_, path ? path : "")) return false;
    std::vector<char> program(program_.begin(), program_.end());
    program.push_back('\0');
    std::vector<char> address(url.begin(), url.end());
    address.push_back('\0');
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ) != 0) return false;
    running_.push_back({pid, url, nowMs});
    return true;
}

std::vector<std::string> UrlLauncher::failures(std::int64_t nowMs) {
    std::vector<std::string> failed;
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        const bool ok = done == it->pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done == it->pid && !ok && nowMs - it->startedMs <= kReportWithinMs)
            failed.push_back(it->url);
        it = running_.erase(it);
    }
    return failed;
}

}  // namespace qf::platform
