/*
 * Turns the arguments into one action plus a screen choice, and then answers the actions that do
 * not start the game. Parsing prints nothing; it only fills the CommandLine that
 * answerCommandLine() reads. When several actions are asked for, help beats an error and an error
 * beats the version.
 */
#include "game/app/command_line.h"

#include <string_view>

#ifndef VELMORA_VERSION
// Used only when the build does not define a version itself.
#define VELMORA_VERSION "1.03"
#endif

namespace velmora {

namespace {

constexpr const char* kHelp =
    "Usage: velmora [OPTION]...\n"
    "Velmora, a match-three puzzle game: swap neighbouring food pieces to line up\n"
    "three or more of a kind.\n"
    "\n"
    "  --windowed     play this run in a window\n"
    "  --fullscreen   play this run full screen\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Without --windowed or --fullscreen the game starts as the options last chose\n"
    "(full screen the first time); either option leaves that choice as it is.\n"
    "Options, records and an unfinished game are kept in\n"
    "$XDG_CONFIG_HOME/velmora/user.reg (~/.config/velmora/user.reg).\n";

// The usage-error status of the common command-line tools.
constexpr int kUsageError = 2;

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        // A null argument is read as an empty one and so reported as unexpected.
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "--windowed") {
            // The last screen option wins, as each one overwrites the choice before it.
            line.screen = ScreenChoice::Windowed;
        } else if (arg == "--fullscreen") {
            line.screen = ScreenChoice::FullScreen;
        } else if (arg == "-h" || arg == "--help") {
            // Asking for help wins over everything else on the line.
            line.action = CommandLine::Action::Help;
            // Drops the message of an earlier bad argument, so `--foo --help` shows the help
            // alone.
            line.error.clear();
            return line;
        } else if (arg == "--version") {
            // An error found earlier stays; one found later still replaces the version, so
            // `--version foo` is an error in either order.
            if (line.action == CommandLine::Action::Play)
                line.action = CommandLine::Action::Version;
        } else if (line.action != CommandLine::Action::Error) {
            // Only the first bad argument is reported; later ones do not get past the test above.
            line.action = CommandLine::Action::Error;
            line.error =
                (!arg.empty() && arg[0] == '-' ? "unknown option '" : "unexpected argument '") +
                std::string(arg) + "'";
        }
    }
    return line;
}

int answerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err) {
    switch (line.action) {
        case CommandLine::Action::Play:
            // No exit status: -1 tells the caller to go on and play, while the other results are
            // 0, 1 or 2.
            return -1;
        case CommandLine::Action::Error:
            std::fprintf(err, "velmora: %s\nTry 'velmora --help' for more information.\n",
                         line.error.c_str());
            return kUsageError;
        case CommandLine::Action::Help:
            std::fputs(kHelp, out);
            break;
        case CommandLine::Action::Version:
            std::fputs("velmora " VELMORA_VERSION "\n", out);
            break;
    }
    // A help piped into a closed or full output is a failure, not a success.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("velmora: cannot write to standard output\n", err);
        return 1;
    }
    return 0;
}

}  // namespace velmora
