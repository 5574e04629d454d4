// Finding the game's data from the binary's place: installed under a prefix
// or run from the build folder, whatever the working folder is.
#include "framework/platform/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/platform/headless/headless_platform.h"

namespace qf::platform {
namespace {

namespace fs = std::filesystem;

// Checks how resourcePath turns a relative name into a path beside the binary, using real files
// under a temporary root. The fixture makes its headless platform the current one, and each test
// tells that platform where the executable lies before asking for a path. The process id in the
// root's name keeps runs at the same time apart.
class DataBesideBinary : public ::testing::Test {
protected:
    DataBesideBinary()
        : root_(fs::temp_directory_path() / ("velmora-res-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        setCurrent(&platform_);
    }
    ~DataBesideBinary() override {
        // The platform is a member and dies after this body, so the global pointer has to be
        // cleared here or it would dangle.
        setCurrent(nullptr);
        fs::remove_all(root_);
    }

    void make(const std::string& relative) {
        const fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    std::string at(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;
    HeadlessPlatform platform_;
};

TEST_F(DataBesideBinary, InstalledLayoutThenBuildLayoutThenUnchanged) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string expected;  // relative to the root; empty: the name unchanged
    };
    const Case cases[] = {
        {"installed", {"share/velmora/res/images.dat"}, "bin/../share/velmora/res/images.dat"},
        {"build folder", {"bin/res/images.dat"}, "bin/res/images.dat"},
        {"both: the installed copy",
         {"bin/res/images.dat", "share/velmora/res/images.dat"},
         "bin/../share/velmora/res/images.dat"},
        {"neither", {"share/res/images.dat", "res/images.dat"}, ""},
        {"installed without the archive", {"share/velmora/res/sound/eat.wav"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_);
        // The installed case puts no file in bin, yet the path bin/../share can only be followed
        // if bin exists.
        fs::create_directories(root_ / "bin");
        for (const std::string& f : c.files) make(f);
        platform_.setExecutableDir(at("bin") + "/");
        // The comparison is on text, so the bin/.. step must stay in the result unresolved.
        const std::string expected = c.expected.empty() ? "res/images.dat" : at(c.expected);
        EXPECT_EQ(resourcePath("res/images.dat"), expected);
    }
}

TEST_F(DataBesideBinary, AbsoluteAndUnknownPlacesAreLeftAlone) {
    // The data exists here, so an unchanged name is not due to a missing file.
    make("bin/res/images.dat");
    platform_.setExecutableDir("");
    EXPECT_EQ(resourcePath("res/images.dat"), "res/images.dat") << "no known binary place";
    platform_.setExecutableDir(at("bin") + "/");
    EXPECT_EQ(resourcePath("/etc/hostname"), "/etc/hostname");
    EXPECT_EQ(resourcePath(""), "");
}

}  // namespace
}  // namespace qf::platform
