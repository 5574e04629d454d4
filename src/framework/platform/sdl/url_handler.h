// Whether the desktop has a handler for web addresses, and handing one to
// it. SDL hands addresses to xdg-open from a child process and reports
// success even when there is no such program, so the game would never
// learn that nothing opened; and that child, forked from a game whose
// music and sound threads run, runs code of SDL's before it starts the
// program, which can wait for ever on a lock another thread held at the
// fork, with the game waiting for the child.
#pragma once

#include <string>

namespace qf::platform {

// True when `program` is an executable file in one of the folders of
// `searchPath` (a PATH value: folders separated by ':', empty meaning the
// current folder).
bool programOnPath(const std::string& program, const std::string& searchPath);

// Starts `program` (found on PATH) with the one argument, without a shell
// and without waiting for it: no code of ours runs in the child before the
// program does, and a thread of its own collects the child when it ends.
// False when it could not be started.
bool startProgram(const char* program, const char* argument);

}  // namespace qf::platform
