// Finding the desktop's URL handler on the search path, and learning when
// it fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/sdl/url_handler.h"

namespace qf::platform {
namespace {

namespace fs = std::filesystem;

class ProgramOnPath : public ::testing::Test {
protected:
    ProgramOnPath()
        : root_(fs::temp_directory_path() / ("velmora-path-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        for (const char* d : {"empty", "tools", "plain", "dirs"}) fs::create_directories(root_ / d);
        make(root_ / "tools/xdg-open", true);
        make(root_ / "plain/xdg-open", false);  // there, but not executable
        fs::create_directories(root_ / "dirs/xdg-open");
    }
    ~ProgramOnPath() override { fs::remove_all(root_); }

    static void make(const fs::path& p, bool executable) {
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
    EXPECT_FALSE(programOnPath("tools/xdg-open", root_.string()))
        << "a name with a slash is no program name";
}

// The launcher with stand-ins for xdg-open from the system's own programs.
TEST(UrlLauncher, ReportsAHandlerThatFailsSoonAfterItsStart) {
    struct Case {
        const char* program;
        bool started;
        std::int64_t askedAtMs;  // after the start
        bool reported;
    };
    const Case cases[] = {
        {"true", true, 0, false},
        {"false", true, 0, true},
        {"false", true, UrlLauncher::kReportWithinMs + 1, false},  // the browser's own end
        {"velmora-no-such-program", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.program << " " << c.askedAtMs);
        UrlLauncher launcher(c.program);
        ASSERT_EQ(launcher.start("https://velmora.example/support", 1000), c.started);
        std::vector<std::string> failed;
        // Until the child has ended: a failure is never missed, only late.
        for (int k = 0; k < 500 && c.started; ++k) {
            const std::vector<std::string> now = launcher.failures(1000 + c.askedAtMs);
            failed.insert(failed.end(), now.begin(), now.end());
            if (launcher.idle()) break;
            ::usleep(10000);
        }
        EXPECT_EQ(failed, c.reported ? std::vector<std::string>{"https://velmora.example/support"}
                                     : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace qf::platform
