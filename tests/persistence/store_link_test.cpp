// Settings files kept elsewhere: a hive that is a symbolic link (as dotfile
// managers keep ~/.config files) is written through the link, and damaged
// copies kept aside never run out of names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/persistence/options.h"
#include "persistence/temp_store.h"

namespace fs = std::filesystem;
using velmora::OptionsRecord;

namespace {

// Checks that saving the options follows symbolic links, whether the link is the hive or its
// folder, and that a damaged hive is set aside without stopping the save. Each test lays out links
// or old copies inside a fresh TempStore, saves through writeOptions and then looks at the disk
// itself. Where the options are read back, the music volume differs from the 10 held in kHive, so
// the value must come from the save.
constexpr const char* kHive = kSoundHive;
constexpr auto options = optionsWithMusic;

// Looks at the folder's own entries, not at subfolders. The size check comes first because the
// subtraction would wrap for a name shorter than the suffix, and being strict it leaves out a file
// named just ".tmp".
int countEndingWith(const fs::path& folder, const std::string& suffix) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            ++n;
    }
    return n;
}

TEST(LinkedHive, IsWrittenThroughTheLinkWhichStays) {
    struct Case {
        const char* what;
        // Makes user.reg in `folder` lead to `target`; returns the link path.
        std::function<void(const fs::path& folder, const fs::path& target)> link;
        // False leaves the link dangling until the save, which then has to create the file at the
        // far end.
        bool targetExists;
    } cases[] = {
        {"an absolute link",
         [](const fs::path& folder, const fs::path& target) {
             fs::create_symlink(target, folder / "user.reg");
         },
         true},
        {"a relative link",
         [](const fs::path& folder, const fs::path&) {
             // A relative link is resolved from the folder that holds it, so this leads from
             // velmora/ to the sibling dotfiles/velmora/settings.reg. It must name the same file
             // as the target built in the loop below.
             fs::create_symlink("../dotfiles/velmora/settings.reg", folder / "user.reg");
         },
         true},
        {"a link to a link",
         [](const fs::path& folder, const fs::path& target) {
             fs::create_symlink(target, folder / "middle.reg");
             // Two hops: a save that followed just the first would replace middle.reg, and the
             // canonical path checked below would then end there instead of at the target.
             fs::create_symlink("middle.reg", folder / "user.reg");
         },
         true},
        {"a link to a file not made yet",
         [](const fs::path& folder, const fs::path& target) {
             fs::create_symlink(target, folder / "user.reg");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        fs::create_directories(t.folder());
        const fs::path dotfiles = t.folder().parent_path() / "dotfiles" / "velmora";
        fs::create_directories(dotfiles);
        const fs::path target = dotfiles / "settings.reg";
        if (c.targetExists) TempStore::writeFile(target, kHive);
        c.link(t.folder(), target);

        ASSERT_TRUE(velmora::writeOptions(options(42), t.store()));
        EXPECT_TRUE(fs::is_symlink(t.hive())) << "the link stays a link";
        // canonical() throws when the file is missing, so for the dangling link this also shows
        // that the save made the target.
        EXPECT_EQ(fs::canonical(t.hive()), fs::canonical(target));
        OptionsRecord back;
        ASSERT_TRUE(velmora::readOptions(back, t.store()));
        EXPECT_EQ(back.musicVolume, 42);
        // Read at the target's own path, without the link: 42 is 2a, the lowest byte of the music
        // volume.
        EXPECT_NE(TempStore::readFile(target).find("\"Options\"=hex:2a,"), std::string::npos);
        // The temporary file was made beside the target and is gone.
        EXPECT_EQ(countEndingWith(dotfiles, ".tmp"), 0);
        EXPECT_EQ(countEndingWith(t.folder(), ".tmp"), 0);
    }
}

TEST(LinkedHive, ADamagedTargetIsKeptAsideBesideIt) {
    TempStore t;
    fs::create_directories(t.folder());
    const fs::path dotfiles = t.folder().parent_path() / "dotfiles";
    fs::create_directories(dotfiles);
    // The heading and the options line are sound; the last line alone makes the hive damaged.
    const std::string damaged = std::string(kHive) + "<<< junk >>>\n";
    TempStore::writeFile(dotfiles / "velmora.reg", damaged);
    fs::create_symlink(dotfiles / "velmora.reg", t.hive());
    ASSERT_TRUE(velmora::writeOptions(options(7), t.store()));
    EXPECT_TRUE(fs::is_symlink(t.hive()));
    // The copy takes its name and folder from the link's target, velmora.reg, and not from
    // user.reg.
    EXPECT_EQ(TempStore::readFile(dotfiles / "velmora.reg.corrupt"), damaged);
}

TEST(LinkedHive, AFolderThatIsALinkKeepsWorking) {
    TempStore t;
    const fs::path real = t.folder().parent_path() / "real";
    fs::create_directories(real);
    // The store's folder must not exist yet, or making the link would fail; TempStore creates just
    // its parent.
    fs::create_directory_symlink(real, t.folder());
    ASSERT_TRUE(velmora::writeOptions(options(9), t.store()));
    EXPECT_TRUE(fs::is_symlink(t.folder()));
    // symlink_status does not follow a link at the last name, so the hive has to be a plain file
    // here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real / "user.reg")));
    OptionsRecord back;
    ASSERT_TRUE(velmora::readOptions(back, t.store()));
    EXPECT_EQ(back.musicVolume, 9);
}

TEST(DamagedCopies, AHundredKeptAsideStopNoSaveAndOnlyTheNewestStay) {
    TempStore t;
    fs::create_directories(t.folder());
    TempStore::writeFile(t.folder() / "user.reg.corrupt", "copy 0\n");
    // With the unnumbered copy above, numbers 1 to 99 make a hundred names already taken.
    for (int i = 1; i < 100; ++i)
        TempStore::writeFile(t.folder() / ("user.reg." + std::to_string(i) + ".corrupt"),
                             "copy " + std::to_string(i) + "\n");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The round number makes each damaged text different, so the search below cannot be
        // satisfied by a copy from an earlier round.
        const std::string damaged = std::string(kHive) + "<<< junk " + std::to_string(round) + "\n";
        t.writeHive(damaged);
        ASSERT_TRUE(velmora::writeOptions(options(round), t.store()));
        // The first round has to clear away most of the hundred old copies; the later ones add a
        // copy to five and must end with five again.
        EXPECT_EQ(countEndingWith(t.folder(), ".corrupt"), 5);
        // The copy just made is among those kept.
        bool found = false;
        for (const auto& entry : fs::directory_iterator(t.folder()))
            if (TempStore::readFile(entry.path()) == damaged && entry.path() != t.hive())
                found = true;
        EXPECT_TRUE(found);
        OptionsRecord back;
        ASSERT_TRUE(velmora::readOptions(back, t.store()));
        EXPECT_EQ(back.musicVolume, round);
    }
}

}  // namespace
