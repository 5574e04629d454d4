#include "framework/platform/resources.h"

#include <sys/stat.h>

#include "framework/platform/platform.h"

#ifndef VELMORA_DATA_DIR
#define VELMORA_DATA_DIR "/usr/local/share/velmora"
#endif

namespace qf::platform {

namespace {
bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}
}  // namespace

std::string resourcePath(const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return relative;
    if (Platform* p = current()) {
        const std::string dir = p->executableDir();
        if (!dir.empty() && exists(dir + relative)) return dir + relative;
    }
    const std::string installed = std::string(VELMORA_DATA_DIR) + "/" + relative;
    if (exists(installed)) return installed;
    return relative;
}

}  // namespace qf::platform
