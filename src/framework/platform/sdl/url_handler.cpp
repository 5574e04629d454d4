/*
 * Finds a program in a list of folders and starts one without a shell, so its argument is never
 * parsed as a command. The two functions share no state.
 */
#include "framework/platform/sdl/url_handler.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace qf::platform {

bool programOnPath(const std::string& program, const std::string& searchPath) {
    if (program.empty() || program.find('/') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = searchPath.find(':', start);
        const std::size_t length = (end == std::string::npos ? searchPath.size() : end) - start;
        // "/usr/bin::/opt" gives "/usr/bin", "." and "/opt"; an empty list gives "." once.
        std::string path = length == 0 ? std::string(".") : searchPath.substr(start, length);
        path += '/';
        path += program;
        struct stat st;
        // Folders can pass X_OK too, hence the test for a regular file.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(path.c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool startProgram(const char* program, const char* argument) {
    // The environment as it is, but for LD_PRELOAD, which an overlay (a game
    // launcher's, say) sets for the game and a browser must not inherit.
    std::vector<char*> environment;
    // Only pointers are gathered; the game's own environment stays unchanged.
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) environment.push_back(*e);
    environment.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environment.data()) != 0)
        return false;
    // Reaps the child so that it does not stay a zombie. Its exit status is dropped: true means
    // started, not succeeded.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace qf::platform
