// Finds the game's data files whatever the working folder is, and opens
// them without letting an odd file stall the start-up.
#pragma once

#include <cstdio>
#include <string>

namespace qf::platform {

// Turns a data path such as "res/images.dat" into a path that exists: in
// the installed data folder beside the executable's folder
// (<prefix>/bin/../share/velmora/), then next to the executable (the build
// folder). Returns the path unchanged when neither has it, so a later open
// fails as usual.
std::string resourcePath(const std::string& relative);

// Opens a data file for reading in binary mode. Only regular files open: a
// FIFO, a device or a folder in a data file's place gives null (errno
// EISDIR for a folder, EINVAL for the others) without waiting on it, as
// does a file that cannot be opened (errno from the open).
std::FILE* openResourceFile(const std::string& path);

}  // namespace qf::platform
