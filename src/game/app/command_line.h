// The game's command line: what a Linux user expects of a program started
// from a terminal or a desktop entry.
#pragma once

#include <cstdio>
#include <string>

#include "game/app/game_main.h"

namespace velmora {

struct CommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    ScreenChoice screen = ScreenChoice::Stored;
    // For Action::Error: what was wrong, in one line.
    std::string error;
};

// Reads the arguments after the program's name. The last of --windowed and
// --fullscreen counts; anything unknown is an error.
CommandLine parseCommandLine(int argc, const char* const* argv);

// Prints what `line` asks for (help and version on `out`, an error and the
// hint to --help on `err`) and returns the exit status when the program
// ends here; -1 when it is to play.
int answerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);

}  // namespace velmora
