// Whatever an earlier run, a crash or someone else left under the name of
// the temporary file is removed or stepped around, and nothing outside the
// folder is written through it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "game/persistence/options.h"
#include "persistence/temp_store.h"

namespace fs = std::filesystem;
using velmora::OptionsRecord;

namespace {

// Each case plants something under the temporary file's name, user.reg.tmp, and then writes the
// options twice through the store. Both writes must succeed and read back, whatever was in the
// way. Afterwards the test looks at three places: the file outside the folder, which must be
// unchanged, the leftover itself, and the hive, which must be a regular file of its own.
constexpr char kOutside[] = "not the game's\n";

TEST(LeftoverTemporaryFile, OfAnyKindIsRemovedOrSteppedAround) {
    struct Case {
        const char* what;
        // Makes the leftover at `temp`; `outside` is a file beside the
        // store's folder that must stay as it is.
        std::function<void(const fs::path& temp, const fs::path& outside)> make;
        // True only for the folder that has a file in it: the store must leave it and its contents
        // alone and still get its write through.
        bool staysInPlace;
    } cases[] = {
        {"a file of an earlier crash",
         [](const fs::path& temp, const fs::path&) { TempStore::writeFile(temp, "[half a hive"); },
         false},
        {"a second name of a file outside",
         [](const fs::path& temp, const fs::path& outside) { fs::create_hard_link(outside, temp); },
         false},
        {"a link to a file outside",
         [](const fs::path& temp, const fs::path& outside) { fs::create_symlink(outside, temp); },
         false},
        {"a link to the folder outside",
         [](const fs::path& temp, const fs::path& outside) {
             // The link leads to the folder above the store's, so a file written through it would
             // turn up there; the check for user.reg beside outside.txt looks for that.
             fs::create_directory_symlink(outside.parent_path(), temp);
         },
         false},
        {"a link to nowhere",
         [](const fs::path& temp, const fs::path& outside) {
             // Nothing exists at the target. An ordinary open for creation would follow the link
             // and make the file there.
             fs::create_symlink(outside.string() + ".gone", temp);
         },
         false},
        {"a FIFO",
         [](const fs::path& temp, const fs::path&) { ASSERT_EQ(mkfifo(temp.c_str(), 0600), 0); },
         false},
        {"an empty folder",
         [](const fs::path& temp, const fs::path&) { fs::create_directory(temp); }, false},
        {"a folder with a file in it",
         [](const fs::path& temp, const fs::path&) {
             fs::create_directory(temp);
             TempStore::writeFile(temp / "inside", kOutside);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        // Creates the store's folder too, which must be there before a leftover can be planted in
        // it.
        t.writeHive("[Software\\\\Orvane Studios\\\\Velmora]\n");
        const fs::path temp = t.folder() / "user.reg.tmp";
        const fs::path outside = t.folder().parent_path() / "outside.txt";
        TempStore::writeFile(outside, kOutside);
        c.make(temp, outside);

        for (int music : {11, 12}) {  // and again with the leftover gone or still there
            OptionsRecord r;
            r.musicVolume = music;
            ASSERT_TRUE(writeOptions(r, t.store()));
            OptionsRecord back;
            ASSERT_TRUE(readOptions(back, t.store()));
            EXPECT_EQ(back.musicVolume, music);
        }
        EXPECT_EQ(TempStore::readFile(outside), kOutside);
        EXPECT_FALSE(fs::exists(outside.parent_path() / "user.reg"));
        // symlink_status looks at the name itself and does not follow it, so a link left behind
        // counts as present even when its target is gone.
        EXPECT_EQ(fs::exists(fs::symlink_status(temp)), c.staysInPlace);
        if (c.staysInPlace) {
            EXPECT_EQ(TempStore::readFile(temp / "inside"), kOutside);
        }
        EXPECT_FALSE(fs::exists(t.folder() / "user.reg.1.tmp"));
        struct stat info {};
        // lstat does not follow links, so a link moved into the hive's place would fail the
        // regular file check.
        ASSERT_EQ(lstat(t.hive().c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // If the hive were a second name of the outside file, its link count would be 2.
        EXPECT_EQ(info.st_nlink, 1u);
    }
}

}  // namespace
