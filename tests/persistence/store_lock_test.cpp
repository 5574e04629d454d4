// Writers that meet at the file's lock: the writes that matter wait long
// enough to get through, and many writers at once all succeed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "game/board/saved_game.h"
#include "game/persistence/records_table.h"
#include "game/persistence/hive.h"
#include "game/persistence/options.h"
#include "game/persistence/records_info.h"
#include "persistence/temp_store.h"

using namespace velmora;

namespace {

// Another copy of the game holding the lock for a while.
class LockHolder {
public:
    LockHolder(const TempStore& t, std::chrono::milliseconds hold) {
        fd_ = open(t.folder().c_str(), O_RDONLY | O_DIRECTORY);
        flock(fd_, LOCK_EX);
        thread_ = std::thread([this, hold] {
            std::this_thread::sleep_for(hold);
            flock(fd_, LOCK_UN);
        });
    }
    ~LockHolder() {
        thread_.join();
        close(fd_);
    }

private:
    int fd_ = -1;
    std::thread thread_;
};

TEST(StoreLock, WritesThatMatterOutwaitALongerHold) {
    TempStore t;
    t.writeHive("[Software\\\\Orvane Studios\\\\Velmora]\n");
    std::atomic<bool> optionsWritten{false}, gameWritten{false}, recordsWritten{false};
    {
        LockHolder holder(t, std::chrono::milliseconds(2600));
        std::thread options([&] { optionsWritten = writeOptions(OptionsRecord{}, t.store()); });
        std::thread game([&] {
            SavedGame g;
            g.score = 10;
            gameWritten = writeSavedGame(g, t.store());
        });
        std::thread records([&] {
            RecordsTable table;
            table.count = 0;
            recordsWritten = writeRecordsInfo(table, t.store());
        });
        options.join();
        game.join();
        records.join();
    }
    // The options wait as long as the saved game: a large file and many
    // writers hold the lock past the short wait.
    EXPECT_TRUE(optionsWritten);
    EXPECT_TRUE(gameWritten);
    EXPECT_TRUE(recordsWritten);
    EXPECT_EQ(t.store().writeFailures(), 0u);
}

// Sixteen writers on a slow disk, the options among them: each write holds
// the lock for 30 ms, so that all of them together take several times the
// short wait.
TEST(StoreLock, SixteenWritersAtOnceAllSucceed) {
    TempStore t;
    t.store().setStepHook([](StoreStep step) {
        if (step == StoreStep::SyncTemp) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return true;
    });
    constexpr int kWriters = 16, kWrites = 6;
    std::atomic<int> written{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int k = 0; k < kWrites; ++k) {
                SavedGame g;
                g.score = 1000 * w + k + 1;
                RecordsTable table;
                table.count = 0;
                OptionsRecord options;
                options.musicVolume = k;
                const bool ok = k % 3 == 0   ? writeSavedGame(g, t.store())
                                : k % 3 == 1 ? writeRecordsInfo(table, t.store())
                                             : writeOptions(options, t.store());
                if (ok) ++written;
            }
        });
    }
    for (std::thread& w : writers) w.join();
    EXPECT_EQ(written, kWriters * kWrites);
    EXPECT_EQ(t.store().writeFailures(), 0u);
    EXPECT_TRUE(parseHive(t.readHive()).clean);
}

}  // namespace
