// Finding the desktop's URL handler on the search path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/platform/sdl/url_handler.h"

namespace qf::platform {
namespace {

namespace fs = std::filesystem;

// Runs the search-path lookup against a real directory tree. The constructor builds four folders
// under the temp directory, and the tests join their names with colons and ask programOnPath for
// xdg-open. The process id in the root's name keeps test processes running side by side out of
// each other's tree, and the destructor removes it.
class ProgramOnPath : public ::testing::Test {
protected:
    ProgramOnPath()
        : root_(fs::temp_directory_path() / ("velmora-path-" + std::to_string(::getpid()))) {
        // A killed run with the same process id may have left its tree behind.
        fs::remove_all(root_);
        for (const char* d : {"empty", "tools", "plain", "dirs"}) fs::create_directories(root_ / d);
        make(root_ / "tools/xdg-open", true);
        make(root_ / "plain/xdg-open", false);  // there, but not executable
        fs::create_directories(root_ / "dirs/xdg-open");
    }
    ~ProgramOnPath() override { fs::remove_all(root_); }

    static void make(const fs::path& p, bool executable) {
        std::ofstream(p) << "#!/bin/sh\n";
        // This replaces the whole mode, so the plain file has no execute bit at all.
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
    // root_/tools/xdg-open exists and is executable, so joining folder and name would find it;
    // only the slash can make the lookup refuse.
    EXPECT_FALSE(programOnPath("tools/xdg-open", root_.string()))
        << "a name with a slash is no program name";
}

}  // namespace
}  // namespace qf::platform
