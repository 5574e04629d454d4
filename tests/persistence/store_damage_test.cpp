// Hives the game cannot make sense of: which are kept aside before they are
// replaced, and that a write stopped at any of its steps, by a failing call
// or by a crash, leaves one readable hive holding the old or the new values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/persistence/hive.h"
#include "game/persistence/options.h"
#include "persistence/temp_store.h"
#include "support/case_name.h"

using velmora::OptionsRecord;
using velmora::StoreStep;

namespace {

constexpr const char* kSound = kSoundHive;
constexpr auto options = optionsWithMusic;

// Files whose names end in `suffix`, with their contents.
std::vector<std::string> filesEndingWith(const TempStore& t, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(t.folder())) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(TempStore::readFile(entry.path()));
        }
    }
    return out;
}

TEST(DamagedHive, WhatIsKeptAsideBeforeItIsReplaced) {
    struct Case {
        const char* what;
        std::string text;
        bool keptAside;
    } cases[] = {
        {"a sound hive", kSound, false},
        {"an empty file", "", false},
        {"a line not understood", std::string(kSound) + "<<< junk >>>\n", true},
        {"a zero byte", std::string(kSound) + "\"V\"=hex:0\0\n", true},
        {"blank lines only", "\n \n\t\n", true},
        {"comments only", "; Velmora per-user registry\n; nothing else\n", true},
        {"binary noise",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         true},
        {"beyond the limits", std::string(kSound) + "[" + std::string(300, 'k') + "]\n", true},
        // Read whole, so nothing is lost when it is written with "\n".
        {"carriage returns only", "[Software\\\\Orvane Studios\\\\Velmora]\r\"V\"=hex:01\r", false},
        {"carriage returns and line feeds",
         "[Software\\\\Orvane Studios\\\\Velmora]\r\n\"V\"=hex:01\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        t.writeHive(c.text);
        ASSERT_TRUE(writeOptions(options(30), t.store()));
        const std::vector<std::string> aside = filesEndingWith(t, ".corrupt");
        if (c.keptAside) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(aside[0], c.text);
        } else {
            EXPECT_TRUE(aside.empty());
        }
        OptionsRecord back;
        ASSERT_TRUE(readOptions(back, t.store()));
        EXPECT_EQ(back.musicVolume, 30);
        EXPECT_TRUE(velmora::parseHive(t.readHive()).clean);
    }
}

TEST(DamagedHive, CarriageReturnLinesKeepTheirValues) {
    TempStore t;
    t.writeHive("[Software\\\\Orvane Studios\\\\Velmora]\r\"Affiliate ID\"=\"partner-7\"\r");
    ASSERT_TRUE(writeOptions(options(30), t.store()));
    EXPECT_NE(t.readHive().find("\"Affiliate ID\"=\"partner-7\"\n"), std::string::npos);
}

// How one write ends: stopped by a failing call at its n-th step, by the
// process dying there, or not at all.
enum class Stop { Fail, Crash };

struct Scenario {
    const char* what;
    std::string old;
    bool links;  // false: a file system without hard links
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.what; }

// Runs writeOptions(options(77)) with its step number `stopAt` failing
// (Fail) or the process ending just before it (Crash); returns the number of
// steps the write made, whether it reported success, and the step stopped.
int runWrite(TempStore& t, const Scenario& s, int stopAt, Stop stop, bool* ok,
             StoreStep* stopped = nullptr) {
    int seen = 0;
    t.store().setStepHook([&](StoreStep step) {
        if (!s.links && step == StoreStep::LinkAside) return false;
        if (++seen != stopAt) return true;
        if (stop == Stop::Crash) _exit(0);
        if (stopped) *stopped = step;
        return false;
    });
    *ok = writeOptions(options(77), t.store());
    t.store().setStepHook(nullptr);
    return seen;
}

void expectOneReadableHive(const TempStore& t, const Scenario& s, const std::string& written) {
    struct stat info {};
    ASSERT_EQ(lstat(t.hive().c_str(), &info), 0) << "no hive at all";
    ASSERT_TRUE(S_ISREG(info.st_mode));
    const std::string now = t.readHive();
    ASSERT_TRUE(now == s.old || now == written) << now;
    if (now == written && now != s.old && !velmora::parseHive(s.old).clean) {
        // The damaged file went nowhere but aside.
        const std::vector<std::string> aside = filesEndingWith(t, ".corrupt");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.back(), s.old);
    }
}

class WriteStoppedAtEveryStep : public testing::TestWithParam<Scenario> {};

TEST_P(WriteStoppedAtEveryStep, LeavesOneReadableHiveOldOrNew) {
    const Scenario& s = GetParam();
    std::string written;
    int steps = 0;
    {
        TempStore t;
        t.writeHive(s.old);
        bool ok = false;
        steps = runWrite(t, s, 0, Stop::Fail, &ok);
        ASSERT_TRUE(ok);
        written = t.readHive();
    }
    ASSERT_GE(steps, 4);
    for (int stopAt = 1; stopAt <= steps; ++stopAt) {
        for (Stop stop : {Stop::Fail, Stop::Crash}) {
            SCOPED_TRACE(testing::Message()
                         << "step " << stopAt << (stop == Stop::Crash ? ", crash" : ", failure"));
            TempStore t;
            t.writeHive(s.old);
            const unsigned failuresBefore = t.store().writeFailures();
            if (stop == Stop::Crash) {
                const pid_t child = fork();
                if (child == 0) {
                    bool ok = false;
                    runWrite(t, s, stopAt, stop, &ok);
                    _exit(1);  // the write went past the step it should have died at
                }
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            } else {
                bool ok = true;
                StoreStep stopped{};
                runWrite(t, s, stopAt, stop, &ok, &stopped);
                // A link that fails is a file system without them: the
                // damaged file is copied aside instead.
                const bool copies = stopped == StoreStep::LinkAside;
                EXPECT_EQ(ok, copies);
                EXPECT_EQ(t.store().writeFailures(), failuresBefore + (copies ? 0 : 1));
                EXPECT_EQ(t.countFilesEndingWith(".tmp"), 0);
            }
            expectOneReadableHive(t, s, written);
            // The next run writes over whatever the stop left behind.
            ASSERT_TRUE(writeOptions(options(78), t.store()));
            OptionsRecord back;
            ASSERT_TRUE(readOptions(back, t.store()));
            EXPECT_EQ(back.musicVolume, 78);
            EXPECT_EQ(t.countFilesEndingWith(".tmp"), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hives, WriteStoppedAtEveryStep,
                         testing::Values(Scenario{"sound", kSound, true},
                                         Scenario{"damaged", std::string(kSound) + "<<< junk >>>\n",
                                                  true},
                                         Scenario{"damaged_without_links",
                                                  std::string(kSound) + "<<< junk >>>\n", false},
                                         Scenario{"empty", "", true}),
                         velmora::test::NamedByWhat());

// The whole store on a file system without hard links: a damaged hive is
// copied aside, and the copy is whole before the new hive replaces it.
TEST(DamagedHive, KeptAsideByCopyWhereLinksFail) {
    TempStore t;
    std::vector<StoreStep> steps;
    t.store().setStepHook([&](StoreStep step) {
        steps.push_back(step);
        return step != StoreStep::LinkAside;
    });
    const std::string damaged = std::string(kSound) + "<<< junk >>>\n";
    t.writeHive(damaged);
    ASSERT_TRUE(writeOptions(options(30), t.store()));
    EXPECT_EQ(TempStore::readFile(t.folder() / "user.reg.corrupt"), damaged);
    EXPECT_EQ(steps, (std::vector<StoreStep>{StoreStep::WriteTemp, StoreStep::SyncTemp,
                                             StoreStep::LinkAside, StoreStep::CopyAside,
                                             StoreStep::SyncAside, StoreStep::SyncFolder,
                                             StoreStep::Replace, StoreStep::SyncFolder}));
    // A later damage takes the next name, by copy again.
    t.writeHive("junk\n");
    ASSERT_TRUE(writeOptions(options(31), t.store()));
    EXPECT_EQ(TempStore::readFile(t.folder() / "user.reg.corrupt"), damaged);
    EXPECT_EQ(TempStore::readFile(t.folder() / "user.reg.1.corrupt"), "junk\n");
    OptionsRecord back;
    ASSERT_TRUE(readOptions(back, t.store()));
    EXPECT_EQ(back.musicVolume, 31);
}

}  // namespace
