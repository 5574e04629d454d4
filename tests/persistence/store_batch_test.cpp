// Values written together in one replacement of the file, and the report of
// every write that did not reach it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "game/board/saved_game.h"
#include "game/persistence/records_table.h"
#include "game/persistence/game_key.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/persistence/records_info.h"
#include "game/persistence/store_batch.h"
#include "persistence/temp_store.h"
#include "support/unprivileged.h"

using namespace velmora;

namespace {

// Checks how often the store replaces its file and how it reports writes that fail. Values go
// either into a StoreBatch, which holds them until commit, or straight to the store. A step hook
// set on the store watches the stages of a write, and returning false from it makes the write fail
// at that stage. The failure tests then compare the store's own counter with the calls a listener
// received. The small helpers here supply valid values whose score tells one write from another.
SavedGame aGame(int score) {
    SavedGame g;
    g.score = score;
    g.level = 3;
    return g;
}

RecordsTable aTable(int score) {
    RecordsTable table;
    table.count = 1;
    table.newest = 0;
    table.entries[0].score = score;
    std::strcpy(table.entries[0].name, "Ann");
    return table;
}

// Counts the replacements of the file from its making on.
struct Replacements {
    // The hook keeps a pointer to this object and is not taken off again, so the object has to
    // outlive every later write through the store. Returning true lets each step go ahead.
    explicit Replacements(TempStore& t) {
        t.store().setStepHook([this](StoreStep step) {
            if (step == StoreStep::Replace) ++count;
            return true;
        });
    }
    int count = 0;
};

TEST(StoreBatch, AGamesEndIsOneReplacementOfTheFile) {
    TempStore t;
    ASSERT_TRUE(writeSavedGame(aGame(500), t.store()));
    // Made after the first saved game is written, so that write's own replacement is not counted.
    Replacements replacements(t);

    StoreBatch batch(t.store());
    writeRecordsInfo(aTable(500), batch);
    clearSavedGameValue(batch);
    EXPECT_EQ(replacements.count, 0);  // nothing before the commit
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(replacements.count, 1);
    EXPECT_TRUE(batch.empty());

    SavedGame back;
    // The clearing travelled in the same batch as the records, so one replacement both removed the
    // game and added the table.
    EXPECT_FALSE(readSavedGame(back, t.store()));
    RecordsTable table;
    ASSERT_TRUE(readRecordsInfo(table, t.store()));
    EXPECT_EQ(table.entries[0].score, 500);
}

TEST(StoreBatch, EveryValueGoesInAndTheLastOfOneNameWins) {
    TempStore t;
    Replacements replacements(t);
    StoreBatch batch(t.store());
    OptionsRecord options;
    options.musicVolume = 1;
    writeOptions(options, batch);
    options.musicVolume = 2;
    writeOptions(options, batch);
    writePlayerName("Bea", batch);
    ASSERT_TRUE(writeSavedGame(aGame(70), batch));
    writeRecordsInfo(aTable(70), batch);
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(replacements.count, 1);  // the key path was made with the values

    OptionsRecord readBack;
    ASSERT_TRUE(readOptions(readBack, t.store()));
    EXPECT_EQ(readBack.musicVolume, 2);
    char name[256];
    readPlayerName(name, sizeof name, t.store());
    EXPECT_STREQ(name, "Bea");
    SavedGame game;
    ASSERT_TRUE(readSavedGame(game, t.store()));
    EXPECT_EQ(game.score, 70);
}

TEST(StoreBatch, ARefusedValueMeansNoneIsWritten) {
    TempStore t;
    ASSERT_TRUE(writeSavedGame(aGame(500), t.store()));
    const std::string before = t.readHive();
    SavedGame bad = aGame(600);
    // A mode of 7 makes the game one the write refuses, while the records staged before it are
    // valid. That shows a single refusal also holds back the good values already in the batch.
    bad.mode = 7;
    StoreBatch batch(t.store());
    writeRecordsInfo(aTable(600), batch);
    EXPECT_FALSE(writeSavedGame(bad, batch));
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(t.readHive(), before);
    // The refused value and the failed commit together count as one failure, not two.
    EXPECT_EQ(t.store().writeFailures(), 1u);
    // The batch starts afresh.
    writeRecordsInfo(aTable(600), batch);
    EXPECT_TRUE(batch.commit());
}

TEST(StoreBatch, NothingStagedWritesNothing) {
    TempStore t;
    StoreBatch batch(t.store());
    EXPECT_TRUE(batch.empty());
    EXPECT_TRUE(batch.commit());
    // An empty commit succeeds without even creating the folder.
    EXPECT_FALSE(std::filesystem::exists(t.folder()));
}

TEST(WriteFailures, EveryWriteThatFailsIsCountedAndTold) {
    TempStore t;
    std::atomic<int> told{0};
    // Set once for all the cases below, so told keeps growing in step with the store's counter.
    t.store().setWriteFailureListener([&] {
        // The file's lock is let go first: the listener may read the store.
        OptionsRecord r;
        readOptions(r, t.store());
        ++told;
    });
    struct Case {
        const char* what;
        std::function<bool(const CSettingsStore&)> write;
    } cases[] = {
        {"options", [](const CSettingsStore& s) { return writeOptions(OptionsRecord{}, s); }},
        {"player name", [](const CSettingsStore& s) { return writePlayerName("Ann", s); }},
        {"records", [](const CSettingsStore& s) { return writeRecordsInfo(aTable(5), s); }},
        {"saved game", [](const CSettingsStore& s) { return writeSavedGame(aGame(5), s); }},
        {"clearing the saved game", [](const CSettingsStore& s) { return clearSavedGameValue(s); }},
    };
    unsigned failures = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fails the write once the temporary file is reached but before the real one is replaced.
        t.store().setStepHook([](StoreStep step) { return step != StoreStep::SyncTemp; });
        EXPECT_FALSE(c.write(t.store()));
        // The expected count goes up by one per case, from 1 to 5, and the listener must have been
        // called as often.
        EXPECT_EQ(t.store().writeFailures(), ++failures);
        EXPECT_EQ(told, static_cast<int>(failures));
        // With the hook gone the same write goes through, and the counter must stay where it was:
        // a success neither adds to it nor resets it.
        t.store().setStepHook(nullptr);
        EXPECT_TRUE(c.write(t.store()));
        EXPECT_EQ(t.store().writeFailures(), failures);
    }
    // A game the reader would refuse is a failure too, and nothing is written.
    SavedGame bad = aGame(5);
    bad.hintCooldown = std::numeric_limits<float>::infinity();
    const std::string before = t.readHive();
    EXPECT_FALSE(writeSavedGame(bad, t.store()));
    // Five cases have failed by now, so this refusal brings the count to 6.
    EXPECT_EQ(t.store().writeFailures(), failures + 1);
    EXPECT_EQ(t.readHive(), before);
}

TEST(WriteFailures, AStoreWithNowhereToWriteReports) {
    CSettingsStore none{std::string()};
    EXPECT_FALSE(writeOptions(OptionsRecord{}, none));
    EXPECT_EQ(none.writeFailures(), 1u);
}

TEST(WriteFailures, AReadOnlyFolderReports) {
    // Folder permissions do not hold back a privileged user such as root, so the write would
    // succeed there and the test would prove nothing.
    velmora::test::runUnprivileged([] {
        TempStore t;
        t.writeHive("[Software\\\\Orvane Studios\\\\Velmora]\n");
        // The hive has to be written before this, because without the owner's write permission no
        // new file can be made in the folder.
        std::filesystem::permissions(
            t.folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(writeSavedGame(aGame(5), t.store()));
        EXPECT_EQ(t.store().writeFailures(), 1u);
    });
}

// Several threads failing at once each report once, to whichever listener
// is set at the time, while the listener is being replaced.
TEST(WriteFailures, ReportedFromEveryThread) {
    TempStore t;
    // Every write is stopped at the replacement, so all of them fail whatever the timing of the
    // threads.
    t.store().setStepHook([](StoreStep step) { return step != StoreStep::Replace; });
    // Atomic because the listeners may run on several writer threads at once.
    std::atomic<int> toldFirst{0}, toldSecond{0};
    t.store().setWriteFailureListener([&] { ++toldFirst; });
    std::vector<std::thread> writers;
    for (int i = 0; i < 4; ++i) {
        writers.emplace_back([&] {
            for (int k = 0; k < 5; ++k) writeSavedGame(aGame(k + 1), t.store());
        });
    }
    for (int i = 0; i < 50; ++i) {
        // The index is captured by value, as the listener lives on after its turn of the loop. Odd
        // turns count into toldFirst, even ones into toldSecond.
        t.store().setWriteFailureListener([&, i] { ++(i % 2 ? toldFirst : toldSecond); });
    }
    for (std::thread& w : writers) w.join();
    EXPECT_EQ(t.store().writeFailures(), 20u);
    // Four threads of five writes make 20 reports. How they split between the two counters depends
    // on timing, so only the sum is checked.
    EXPECT_EQ(toldFirst + toldSecond, 20);
}

}  // namespace
