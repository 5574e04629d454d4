// Finds the game's data files whatever the working folder is.
#pragma once

#include <string>

namespace qf::platform {

// Turns a data path such as "res/images.dat" into a path that exists: next
// to the executable first, then in the installed data folder. Returns the
// path unchanged when neither has it, so a later open fails as usual.
std::string resourcePath(const std::string& relative);

}  // namespace qf::platform
