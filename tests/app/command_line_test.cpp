// The command line: options, their answers and exit statuses, and what goes
// to which stream.
#include "game/app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Action = CommandLine::Action;

// Puts a program name in front, because parseCommandLine takes argc and argv as main gets them.
// Unlike main's argv, this array has no null after the last argument, so the parser has to stop at
// the count.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "velmora");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, OptionsGiveTheirActionAndScreen) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        ScreenChoice screen;
        std::string error;
    };
    // The rows fix which option wins: the later of two screen options, help over both a version
    // request and an unknown option before it, and an error over a version request. Of several bad
    // arguments the first is named, so "-x" is reported and "-y" is not. A leading dash, even
    // alone, makes an option; anything else, the empty string included, is an unexpected argument.
    const Case cases[] = {
        {{}, Action::Play, ScreenChoice::Stored, ""},
        {{"--windowed"}, Action::Play, ScreenChoice::Windowed, ""},
        {{"--fullscreen"}, Action::Play, ScreenChoice::FullScreen, ""},
        {{"--fullscreen", "--windowed"}, Action::Play, ScreenChoice::Windowed, ""},
        {{"--windowed", "--fullscreen"}, Action::Play, ScreenChoice::FullScreen, ""},
        {{"--help"}, Action::Help, ScreenChoice::Stored, ""},
        {{"-h"}, Action::Help, ScreenChoice::Stored, ""},
        {{"--version"}, Action::Version, ScreenChoice::Stored, ""},
        {{"--bogus", "--help"}, Action::Help, ScreenChoice::Stored, ""},
        {{"--version", "--help"}, Action::Help, ScreenChoice::Stored, ""},
        {{"--bogus"}, Action::Error, ScreenChoice::Stored, "unknown option '--bogus'"},
        {{"--windowed=yes"},
         Action::Error,
         ScreenChoice::Stored,
         "unknown option '--windowed=yes'"},
        {{"-"}, Action::Error, ScreenChoice::Stored, "unknown option '-'"},
        {{"level2"}, Action::Error, ScreenChoice::Stored, "unexpected argument 'level2'"},
        {{""}, Action::Error, ScreenChoice::Stored, "unexpected argument ''"},
        {{"--version", "-x", "-y"}, Action::Error, ScreenChoice::Stored, "unknown option '-x'"},
        {{"--WINDOWED"}, Action::Error, ScreenChoice::Stored, "unknown option '--WINDOWED'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* a : c.args) shown += std::string(a) + " ";
        SCOPED_TRACE(shown);
        const CommandLine line = parse(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.screen, c.screen);
        EXPECT_EQ(line.error, c.error);
    }
}

// What a stream received, read back from a temporary file.
std::string contents(std::FILE* f) {
    // A stream open for both writing and reading needs a flush or a reposition between the two;
    // rewind then goes back to the first byte.
    std::fflush(f);
    std::rewind(f);
    std::string text;
    // Longer texts arrive in pieces: 1200 bytes come as 512, 512 and 176, and the next fread
    // returns 0 and ends the loop.
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
    return text;
}

TEST(CommandLineTest, AnswersGoToTheirStreamWithTheirStatus) {
    struct Case {
        std::vector<const char*> args;
        // -1 means there was nothing to answer and the game goes on; the other values are exit
        // statuses, 0 for an answer given and 2 for a bad command line.
        int status;
        const char* out;  // a piece of what standard output gets; null: nothing
        const char* err;  // the same for standard error
    };
    const Case cases[] = {
        {{}, -1, nullptr, nullptr},
        {{"--windowed"}, -1, nullptr, nullptr},
        {{"--help"}, 0, "--fullscreen   play this run full screen", nullptr},
        {{"--version"}, 0, "velmora 1.03\n", nullptr},
        {{"--nope"}, 2, nullptr, "velmora: unknown option '--nope'\nTry 'velmora --help'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        EXPECT_EQ(answerCommandLine(parse(c.args), out, err), c.status);
        const std::string o = contents(out);
        const std::string e = contents(err);
        // Only a piece is looked for, so the rest of the wording may change; a null piece demands
        // that the stream stayed completely empty.
        if (c.out)
            EXPECT_NE(o.find(c.out), std::string::npos) << o;
        else
            EXPECT_EQ(o, "");
        if (c.err)
            EXPECT_NE(e.find(c.err), std::string::npos) << e;
        else
            EXPECT_EQ(e, "");
        std::fclose(out);
        std::fclose(err);
    }
}

// On Linux /dev/full opens normally but refuses every write for lack of space. Buffered text meets
// that refusal only when it is flushed, so the answer must flush and check before it returns its
// status.
TEST(CommandLineTest, AHelpThatCannotBeWrittenFails) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full";
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    // Status 1 keeps a failed write apart from 0, help shown, and 2, a bad option.
    EXPECT_EQ(answerCommandLine(parse({"--help"}), full, err), 1);
    EXPECT_NE(contents(err).find("cannot write"), std::string::npos);
    std::fclose(full);
    std::fclose(err);
}

}  // namespace
}  // namespace velmora
