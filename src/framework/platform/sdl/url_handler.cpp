/*
 * Tries each folder of a search path in turn until one holds the program as a regular file this
 * process may execute.
 */
#include "framework/platform/sdl/url_handler.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qf::platform {

bool programOnPath(const std::string& program, const std::string& searchPath) {
    if (program.empty() || program.find('/') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = searchPath.find(':', start);
        // In "/bin::/opt" the second entry has length 0 and is tried as "./program"; an empty
        // search path gives that one entry too.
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

}  // namespace qf::platform
