// The hive file on disk: key creation, atomic replacement, locking, and what
// happens to damaged or unreadable files.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "game/persistence/game_key.h"
#include "game/persistence/options.h"
#include "persistence/temp_store.h"
#include "support/unprivileged.h"

using velmora::OptionsRecord;
using velmora::readOptions;
using velmora::writeOptions;

namespace {

// Runs a settings store against real files and compares the hive's text, the kept-aside copies and
// the leftover temporary files with what should be there. Most tests write a starting hive through
// TempStore, call readOptions or writeOptions, and then read the file without going through the
// store. Hooks set on the store let a test end, refuse or count a write at a chosen step. Two
// tests touch state shared by the whole process, the environment variables and the game's own
// store, and put it back before they end.
constexpr char kEmptyKeyHive[] =
    "; Velmora per-user registry\n"
    "[Software\\\\Orvane Studios\\\\Velmora]\n";

// Music 10 (0a), sound 20 (14), help 0, full screen 1 and two reserved bytes. Help differs from
// its preset of 1, so a hive rewritten from options() below shows 01,01 where this one has 00,01.
constexpr char kOptionsLine[] = "\"Options\"=hex:0a,00,00,00,14,00,00,00,00,01,00,00\n";

// The fields not given here keep their presets, which is why the hives expected after a write end
// in 01,01,00,00.
OptionsRecord options(int music, int sound) {
    OptionsRecord r;
    r.musicVolume = music;
    r.soundVolume = sound;
    return r;
}

TEST(SettingsStore, DefaultFolderFollowsXdgConfigHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/tmp/cfg", "/home/a", "/tmp/cfg/velmora"},
        {nullptr, "/home/a", "/home/a/.config/velmora"},
        {"", "/home/a", "/home/a/.config/velmora"},
        {"relative/cfg", "/home/a", "/home/a/.config/velmora"},
    };
    const char* oldXdg = getenv("XDG_CONFIG_HOME");
    const char* oldHome = getenv("HOME");
    // The text is copied because a later setenv or unsetenv may invalidate what getenv returned.
    // After that the old pointers are used just to tell set from unset.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";
    // An empty or relative XDG_CONFIG_HOME counts as unset, so those cases give the same folder
    // under HOME as the unset one.
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(velmora::CSettingsStore::defaultFolder(), c.expected);
    }
    // A variable that was unset at the start is unset again rather than left empty, so later tests
    // in this process see the environment they would have had.
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(SettingsStore, FirstReadCreatesTheKeyPathWithNoValues) {
    TempStore t;
    // 7 and 8 are not the presets, so a failed read that reset the record would show.
    OptionsRecord r = options(7, 8);
    EXPECT_FALSE(readOptions(r, t.store()));
    EXPECT_EQ(r.musicVolume, 7);
    EXPECT_EQ(r.soundVolume, 8);
    // The read itself made the folder and the file, holding the key's heading and no value.
    EXPECT_EQ(t.readHive(), kEmptyKeyHive);
}

TEST(SettingsStore, CheckingWithoutCreateLeavesNoTrace) {
    TempStore t;
    // With false as its second argument, openGameKey gives back a key that is not open instead of
    // making the missing path.
    EXPECT_FALSE(velmora::openGameKey(t.store(), false)->isOpen());
    EXPECT_FALSE(std::filesystem::exists(t.folder()));
    // Here the parent key exists without the game's own key below it; that is not enough to open,
    // and the file must not be completed.
    t.writeHive("[Software\\\\Orvane Studios]\n");
    EXPECT_FALSE(velmora::openGameKey(t.store(), false)->isOpen());
    EXPECT_EQ(t.readHive(), "[Software\\\\Orvane Studios]\n");
}

TEST(SettingsStore, WritesReplaceTheWholeValueAndKeepOthers) {
    TempStore t;
    t.writeHive(std::string(kEmptyKeyHive) + "\"Affiliate ID\"=\"partner-7\"\n");
    ASSERT_TRUE(writeOptions(options(10, 20), t.store()));
    // The whole text is compared, so this also fixes the order: the value already there keeps its
    // place and the new one follows it.
    EXPECT_EQ(t.readHive(), std::string(kEmptyKeyHive) + "\"Affiliate ID\"=\"partner-7\"\n" +
                                "\"Options\"=hex:0a,00,00,00,14,00,00,00,01,01,00,00\n");
    // 0 and 100 are the two ends of the volume range and must come back unchanged.
    ASSERT_TRUE(writeOptions(options(0, 100), t.store()));
    OptionsRecord r;
    ASSERT_TRUE(readOptions(r, t.store()));
    EXPECT_EQ(r.musicVolume, 0);
    EXPECT_EQ(r.soundVolume, 100);
    EXPECT_EQ(t.countFilesEndingWith(".tmp"), 0);
}

TEST(SettingsStore, WhatOthersChangedBetweenTwoWritesIsKept) {
    // The store keeps the hive of its last write so as not to parse the file
    // again; a file changed by anyone else since is read afresh.
    struct Case {
        const char* what;
        std::function<void(TempStore&)> change;
        const char* kept;  // a line the file must still hold
    } cases[] = {
        {"another copy of the game writes",
         [](TempStore& t) {
             // A second store on the same folder has its own memory of the hive, so its write
             // leaves what t.store() remembers out of date.
             velmora::CSettingsStore other(t.folder().string());
             ASSERT_TRUE(velmora::openGameKey(other)->set("Name", velmora::kRegString, "Ann", 3));
         },
         "\"Name\"=\"Ann\"\n"},
        {"edited in place to the same size",
         [](TempStore& t) {
             std::string text = t.readHive();
             const std::size_t at = text.find("partner-7");
             ASSERT_NE(at, std::string::npos);
             // Both texts have nine characters and "r+" writes into the existing file without
             // cutting it. Neither the file's size nor its identity on disk gives the change away.
             text.replace(at, 9, "partner-8");
             std::FILE* f = std::fopen(t.hive().c_str(), "r+");
             ASSERT_NE(f, nullptr);
             std::fwrite(text.data(), 1, text.size(), f);
             std::fclose(f);
         },
         "\"Affiliate ID\"=\"partner-8\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        t.writeHive(std::string(kEmptyKeyHive) + "\"Affiliate ID\"=\"partner-7\"\n");
        ASSERT_TRUE(writeOptions(options(10, 20), t.store()));
        c.change(t);
        ASSERT_TRUE(writeOptions(options(30, 40), t.store()));
        // A store that trusted its remembered hive would write the new options together with the
        // old lines, and the other writer's line would be lost here.
        EXPECT_NE(t.readHive().find(c.kept), std::string::npos) << t.readHive();
        OptionsRecord r;
        ASSERT_TRUE(readOptions(r, t.store()));
        EXPECT_EQ(r.musicVolume, 30);
    }
}

TEST(SettingsStore, CrashBeforeTheRenameLeavesTheOldHiveWhole) {
    TempStore t;
    const std::string old = std::string(kEmptyKeyHive) + kOptionsLine;
    t.writeHive(old);
    // _exit ends the process at once, with no destructors and no cleanup by the store, as a crash
    // would. EXPECT_EXIT runs the write in a child process, so this test and its folder live on.
    t.store().setBeforeReplaceHook([](const std::string&) -> bool { _exit(0); });
    EXPECT_EXIT(writeOptions(options(99, 99), t.store()), testing::ExitedWithCode(0), "");
    EXPECT_EQ(t.readHive(), old);
    // The next run reads the old options and writes over the leftover.
    t.store().setBeforeReplaceHook(nullptr);
    OptionsRecord r;
    ASSERT_TRUE(readOptions(r, t.store()));
    EXPECT_EQ(r.musicVolume, 10);
    ASSERT_TRUE(writeOptions(options(1, 2), t.store()));
    EXPECT_EQ(t.countFilesEndingWith(".tmp"), 0);
}

TEST(SettingsStore, FailedWriteReportsFailureAndKeepsTheOldHive) {
    TempStore t;
    const std::string old = std::string(kEmptyKeyHive) + kOptionsLine;
    t.writeHive(old);
    // Returning false makes the write fail just before the rename. Unlike the crash above, the
    // store goes on running and must remove its temporary file itself.
    t.store().setBeforeReplaceHook([](const std::string&) { return false; });
    EXPECT_FALSE(writeOptions(options(99, 99), t.store()));
    EXPECT_EQ(t.readHive(), old);
    EXPECT_EQ(t.countFilesEndingWith(".tmp"), 0);
}

TEST(SettingsStore, DamagedHiveIsKeptAsideBeforeANewOneIsWritten) {
    TempStore t;
    // Two kinds of damage: a value whose hex digits break off at a control byte, and a line that
    // is not hive syntax at all. The options line before them is intact.
    const std::string damaged = std::string(kEmptyKeyHive) + kOptionsLine +
                                "\"Records Info\"=hex:0c,00,0\x01garbage\n"
                                "<<< not a hive line >>>\n";
    t.writeHive(damaged);

    // What could be understood is still read.
    OptionsRecord r;
    ASSERT_TRUE(readOptions(r, t.store()));
    EXPECT_EQ(r.musicVolume, 10);
    EXPECT_EQ(t.readHive(), damaged);  // reading changes nothing

    ASSERT_TRUE(writeOptions(options(30, 40), t.store()));
    EXPECT_EQ(TempStore::readFile(t.folder() / "user.reg.corrupt"), damaged);
    // The new hive holds what was understood: the key and the options, now 30 (1e) and 40 (28).
    // The broken records value is not carried over; it survives in the copy alone.
    EXPECT_EQ(t.readHive(),
              std::string(kEmptyKeyHive) + "\"Options\"=hex:1e,00,00,00,28,00,00,00,01,01,00,00\n");

    // A later damage does not overwrite the first copy.
    t.writeHive("junk\n");
    ASSERT_TRUE(writeOptions(options(1, 1), t.store()));
    EXPECT_EQ(TempStore::readFile(t.folder() / "user.reg.corrupt"), damaged);
    // The plain name is taken, so the second copy gets the number 1 before its ending.
    EXPECT_EQ(TempStore::readFile(t.folder() / "user.reg.1.corrupt"), "junk\n");
}

TEST(SettingsStore, OversizedHiveIsKeptAsideUnread) {
    TempStore t;
    std::string huge = std::string(kEmptyKeyHive) + kOptionsLine;
    // The start is a sound hive with options in it and the rest is 5 MiB of semicolons. The read
    // below can fail just because of the size.
    huge.append(5 * 1024 * 1024, ';');
    t.writeHive(huge);
    OptionsRecord r = options(3, 4);
    EXPECT_FALSE(readOptions(r, t.store()));
    EXPECT_EQ(r.musicVolume, 3);
    ASSERT_TRUE(writeOptions(options(5, 6), t.store()));
    // The kept copy has the full length, so the hive was set aside whole and not cut to what the
    // store is willing to read.
    EXPECT_EQ(std::filesystem::file_size(t.folder() / "user.reg.corrupt"), huge.size());
}

TEST(SettingsStore, UnreadableHiveIsNeverReplaced) {
    TempStore t;
    // A folder in the hive's place stands for a file that cannot be read.
    std::filesystem::create_directories(t.hive() / "inside");
    OptionsRecord r = options(3, 4);
    EXPECT_FALSE(readOptions(r, t.store()));
    EXPECT_EQ(r.musicVolume, 3);
    // The write has to give up here: it cannot tell what the hive holds, so replacing it could
    // lose the other values.
    EXPECT_FALSE(writeOptions(options(5, 6), t.store()));
    EXPECT_TRUE(std::filesystem::is_directory(t.hive() / "inside"));
}

TEST(SettingsStore, ReadOnlyFolderFallsBackToPresets) {
    // Permission bits do not hold back root, so the body runs without those rights. The TempStore
    // is made inside it, so that its files belong to the same user.
    velmora::test::runUnprivileged([] {
        TempStore t;
        const std::string old = std::string(kEmptyKeyHive) + kOptionsLine;
        t.writeHive(old);
        // Reading and entering stay allowed, so the hive can be opened, but no file can be created
        // or renamed in the folder. TempStore's destructor gives the rights back before it removes
        // the files.
        std::filesystem::permissions(
            t.folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        OptionsRecord r;
        EXPECT_TRUE(readOptions(r, t.store()));
        EXPECT_EQ(r.musicVolume, 10);
        EXPECT_FALSE(writeOptions(options(5, 6), t.store()));
        EXPECT_EQ(t.readHive(), old);
    });
}

TEST(SettingsStore, NoFolderMeansDefaultsAndNoCrash) {
    // The braces matter: with round brackets this line would declare a function. An empty folder
    // name gives a store with nowhere to read or write.
    velmora::CSettingsStore none{std::string()};
    OptionsRecord r = options(3, 4);
    EXPECT_FALSE(readOptions(r, none));
    EXPECT_EQ(r.musicVolume, 3);
    EXPECT_FALSE(writeOptions(r, none));
}

TEST(SettingsStore, SecondCopyWaitsForTheLock) {
    TempStore t;
    t.writeHive(kEmptyKeyHive);
    // The lock is taken on the folder, not on the hive. flock belongs to the open file
    // description, so this separate open() shuts out the store even within one process.
    const int dir = open(t.folder().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    ASSERT_EQ(flock(dir, LOCK_EX), 0);
    // The other copy's pauses at the taken lock, as the store makes them.
    std::mutex mutex;
    std::condition_variable paused;
    int pauses = 0;
    // The hook runs on the writing thread, so pauses is changed under the mutex; returning true
    // lets the write go on.
    t.store().setStepHook([&](velmora::StoreStep step) {
        if (step == velmora::StoreStep::WaitLock) {
            const std::lock_guard<std::mutex> hold(mutex);
            ++pauses;
            paused.notify_all();
        }
        return true;
    });
    std::atomic<bool> written{false};
    std::thread other([&] { written = writeOptions(options(1, 2), t.store()); });
    {
        // Three tries that found the lock taken: it waits instead of writing.
        std::unique_lock<std::mutex> hold(mutex);
        // The predicate covers pauses that happened before the wait began, and the ten seconds
        // keep a store that does not wait from hanging the test.
        EXPECT_TRUE(paused.wait_for(hold, std::chrono::seconds(10), [&] { return pauses >= 3; }));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(t.readHive(), kEmptyKeyHive);
    // The lock is released before join(), since the writer cannot finish while this thread holds
    // it.
    flock(dir, LOCK_UN);
    other.join();
    close(dir);
    EXPECT_TRUE(written);
    OptionsRecord r;
    ASSERT_TRUE(readOptions(r, t.store()));
    EXPECT_EQ(r.musicVolume, 1);
}

}  // namespace

namespace {

TEST(SettingsStore, TheGamesStoreCanBeMoved) {
    TempStore t;
    const std::string before = velmora::settingsStore().folder();
    // The added slash checks that a folder name ending in one still leads to the same hive.
    velmora::settingsStore().setFolder(t.folder().string() + "/");
    EXPECT_TRUE(velmora::writeOptions(options(11, 12)));
    // The old folder is put back before the ASSERT below, which could leave the test early and let
    // the game's store point into a removed folder.
    velmora::settingsStore().setFolder(before);
    OptionsRecord r;
    ASSERT_TRUE(readOptions(r, t.store()));
    EXPECT_EQ(r.musicVolume, 11);
}

}  // namespace
