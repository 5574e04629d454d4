// Whether the desktop has a handler for web addresses. SDL hands addresses
// to xdg-open from a child process and reports success even when there is
// no such program, so the game would never learn that nothing opened.
#pragma once

#include <string>

namespace qf::platform {

// True when `program` is an executable file in one of the folders of
// `searchPath` (a PATH value: folders separated by ':', empty meaning the
// current folder).
bool programOnPath(const std::string& program, const std::string& searchPath);

}  // namespace qf::platform
