// Finding the desktop's URL handler on the search path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "framework/platform/sdl/url_handler.h"

namespace qf::platform {
namespace {

namespace fs = std::filesystem;

// Builds a small tree of folders in the temporary directory, with an xdg-open that is runnable,
// one that is not and one that is itself a folder. One test searches these folders by an explicit
// path string; the other puts one of them on the real PATH and starts the script in it. The tree
// is built anew for each test and removed after it.
class ProgramOnPath : public ::testing::Test {
protected:
    ProgramOnPath()
        : root_(fs::temp_directory_path() / ("velmora-path-" + std::to_string(::getpid()))) {
        // The process id keeps parallel runs apart; a tree left behind under the same id is
        // cleared first.
        fs::remove_all(root_);
        for (const char* d : {"empty", "tools", "plain", "dirs"}) fs::create_directories(root_ / d);
        make(root_ / "tools/xdg-open", true);
        make(root_ / "plain/xdg-open", false);  // there, but not executable
        // Folders usually carry execute bits too, so a check of permissions alone would accept
        // this one.
        fs::create_directories(root_ / "dirs/xdg-open");
    }
    ~ProgramOnPath() override { fs::remove_all(root_); }

    static void make(const fs::path& p, bool executable) {
        // The temporary stream closes at the end of this statement, so the script is no longer
        // open for writing when it is run.
        std::ofstream(p) << "#!/bin/sh\n";
        fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read);
    }
    std::string folder(const char* name) const { return (root_ / name).string(); }

    fs::path root_;
};

TEST_F(ProgramOnPath, FindsOnlyAnExecutableFileInOneOfTheFolders) {
    struct Case {
        const char* what;
        std::string path;
        bool found;
    };
    const Case cases[] = {
        {"in the second folder", folder("empty") + ":" + folder("tools"), true},
        {"in none", folder("empty"), false},
        {"not executable", folder("plain"), false},
        {"a folder of that name", folder("dirs"), false},
        {"an empty search path", "", false},
        {"after empty entries", "::" + folder("tools"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(programOnPath("xdg-open", c.path), c.found);
    }
    // The joined path does lead to an executable file, so the slash alone must cause the refusal.
    EXPECT_FALSE(programOnPath("tools/xdg-open", root_.string()))
        << "a name with a slash is no program name";
}

TEST_F(ProgramOnPath, AStartedProgramGetsTheAddressAndIsNotWaitedFor) {
    // The handler writes what it was given and runs until the test lets it
    // end (or its folder goes): startProgram must come back while it runs.
    const fs::path handler = root_ / "tools/xdg-open";
    // Inside the script $0 is its own path, so its output and its stop signal lie beside it in the
    // fixture's folder.
    std::ofstream(handler) << "#!/bin/sh\necho \"$1\" > \"$0.got\"\n"
                              "while [ ! -e \"$0.done\" ] && [ -e \"$0\" ]; do sleep 0.02; done\n";
    fs::permissions(handler, fs::perms::owner_all);
    // Copied into a string, because setenv may invalidate the pointer getenv returned. The old
    // path stays behind the new folder so that the script still finds sleep.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder("tools") + ":" + oldPath).c_str(), 1);
    const bool started = startProgram("xdg-open", "https://example.org/a b");
    EXPECT_FALSE(startProgram("velmora-no-such-program", "x"));
    // Restored before the assertion below, which would leave the test early on failure.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    std::string got;
    // Tries for up to five seconds: the file may not exist yet, or may still be empty, and both
    // leave the string empty.
    for (int i = 0; i < 500 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(handler.string() + ".got");
        std::getline(in, got);
    }
    EXPECT_EQ(got, "https://example.org/a b");
    std::ofstream(handler.string() + ".done") << "";
}

}  // namespace
}  // namespace qf::platform
