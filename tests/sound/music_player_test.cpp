// The streaming music player, pulled by hand through the headless platform.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <cstring>
#include <thread>

#include "framework/sound/music_player.h"
#include "game/sound/music_threads.h"
#include "sound_fixture.h"

namespace {

constexpr int kHalfFrames = CMusicPlayer::kHalfBytes / 4;
constexpr int kChunk = 1024;

class MusicTest : public SoundTest {
protected:
    MusicTest() : player(std::make_unique<CMusicPlayer>(engineImpl, 44100)) {}
    ~MusicTest() override {
        if (worker.joinable()) {
            player->stop(nullptr);
            worker.join();
        }
    }

    std::string track(const char* name, int frames) {
        const std::string path = scratch(name);
        writeOgg(path, frames);
        return path;
    }
    // Starts the worker and waits until it has begun to play.
    void start() {
        worker = std::thread([this] {
            player->run();
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done || player->streamBuffer()->getStatus() != 0; }));
    }
    // Pulls as a sound card would until the worker ends, waiting at every
    // half boundary for its refill so that the result does not depend on
    // how fast the worker runs. `atBoundary` runs after each refill.
    std::vector<std::int16_t> streamToEnd(const std::function<void(int)>& atBoundary = {}) {
        std::vector<std::int16_t> out;
        int boundaries = 0;
        while (!done && out.size() < 100u * kHalfFrames * 2) {
            const auto chunk = pull(kChunk);
            out.insert(out.end(), chunk.begin(), chunk.end());
            if ((out.size() / 2) % kHalfFrames == 0) {
                ++boundaries;
                EXPECT_TRUE(
                    waitUntil([&] { return done || player->halvesWritten() >= 2 + boundaries; }));
                if (atBoundary && !done) atBoundary(boundaries);
            }
        }
        worker.join();
        return out;
    }
    // What the stream should sound like: each block at the start of its half.
    static std::vector<std::int16_t> expected(const std::string& path) {
        std::vector<std::int16_t> pcm;
        for (const auto& block : oggBlocks(path)) {
            std::vector<std::int16_t> half(kHalfFrames * 2, 0);
            std::memcpy(half.data(), block.data(), block.size());
            pcm.insert(pcm.end(), half.begin(), half.end());
        }
        return pcm;
    }
    static bool silent(const std::vector<std::int16_t>& pcm, std::size_t from) {
        for (std::size_t i = from; i < pcm.size(); ++i)
            if (pcm[i] != 0) return false;
        return true;
    }

    std::unique_ptr<CMusicPlayer> player;
    std::thread worker;
    std::atomic<bool> done{false};
};

TEST_F(MusicTest, StreamsATrackHalfByHalfAndEndsWithItsCallback) {
    const std::string path = track("song.ogg", 44100);
    std::atomic<int> finished{0};
    ASSERT_TRUE(player->open(path.c_str(), [&] { ++finished; }));
    start();
    const auto out = streamToEnd();
    const auto want = expected(path);
    ASSERT_EQ(want.size(), 3u * kHalfFrames * 2) << "a second of sound is three blocks";
    ASSERT_GE(out.size(), want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin()));
    EXPECT_TRUE(silent(out, want.size()));
    EXPECT_EQ(finished.load(), 1);
    EXPECT_EQ(player->streamBuffer()->getStatus(), 0u);
    EXPECT_TRUE(silent(pull(kHalfFrames), 0));
}

TEST_F(MusicTest, AStreamShorterThanABlockPlaysOnce) {
    const std::string path = track("short.ogg", 4410);
    std::atomic<int> finished{0};
    ASSERT_TRUE(player->open(path.c_str(), [&] { ++finished; }));
    start();
    const auto out = streamToEnd();
    const auto want = expected(path);
    ASSERT_EQ(want.size(), 1u * kHalfFrames * 2);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin()));
    EXPECT_EQ(out.size(), want.size()) << "stopped at the first notification";
    EXPECT_EQ(finished.load(), 1);
}

TEST_F(MusicTest, AVolumeChangeIsHeardFromTheNextHalf) {
    const std::string path = track("song.ogg", 44100);
    ASSERT_TRUE(player->open(path.c_str(), nullptr));
    start();
    const auto out = streamToEnd([&](int boundary) {
        if (boundary == 1) player->setVolume(-600);
    });
    const auto want = expected(path);
    const std::size_t half = kHalfFrames * 2;
    for (std::size_t i = half; i < 2 * half; i += 997) EXPECT_EQ(out[i], want[i]) << i;
    for (std::size_t i = 2 * half; i < 2 * half + 40000; i += 997)
        EXPECT_NEAR(out[i], want[i] * 0.50119, 2) << i;
}

TEST_F(MusicTest, StopRunsTheGivenCallbackOnTheWorkerAndSilencesAtOnce) {
    const std::string path = track("song.ogg", 44100);
    bool ownCallback = false;
    ASSERT_TRUE(player->open(path.c_str(), [&] { ownCallback = true; }));
    std::thread::id calledOn;
    start();
    pull(kChunk);
    player->stop([&] { calledOn = std::this_thread::get_id(); });
    EXPECT_TRUE(silent(pull(kChunk), 0));
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(calledOn, workerId);
    EXPECT_FALSE(ownCallback);
}

TEST_F(MusicTest, StopWithoutCallbackEndsQuietly) {
    const std::string path = track("song.ogg", 44100);
    bool called = false;
    ASSERT_TRUE(player->open(path.c_str(), [&] { called = true; }));
    start();
    player->stop(nullptr);
    worker.join();
    EXPECT_FALSE(called);
    EXPECT_TRUE(silent(pull(kChunk), 0));
}

TEST_F(MusicTest, AStopBetweenTracksHoldsForTheNextOne) {
    // The game thread may stop the music while the ending track is
    // starting its successor; the successor then ends at once with the
    // stop's callback instead of playing on.
    const std::string path = track("song.ogg", 44100);
    bool stopCallback = false, trackCallback = false;
    player->stop([&] { stopCallback = true; });
    ASSERT_TRUE(player->open(path.c_str(), [&] { trackCallback = true; }));
    start();
    worker.join();
    EXPECT_TRUE(stopCallback);
    EXPECT_FALSE(trackCallback);
    EXPECT_TRUE(silent(pull(kChunk), 0));
}

TEST_F(MusicTest, FilesThatAreNoOggVorbisDoNotOpen) {
    writeFile(scratch("noise.ogg"), wavBytes(2, 44100, 16, std::vector<std::uint8_t>(4000, 7)));
    // Opening a FIFO without a writer would wait for ever.
    ASSERT_EQ(mkfifo(scratch("fifo.ogg").c_str(), 0600), 0);
    std::filesystem::create_directory(scratch("folder.ogg"));
    testing::internal::CaptureStderr();
    for (const char* name : {"missing.ogg", "noise.ogg", "fifo.ogg", "folder.ogg"})
        EXPECT_FALSE(player->open(scratch(name).c_str(), nullptr)) << name;
    // Run without an open file only reports the end.
    bool called = false;
    ASSERT_FALSE(player->open(scratch("missing.ogg").c_str(), [&] { called = true; }));
    player->run();
    EXPECT_TRUE(called);
    // One line for each file, however often it is asked for.
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 4) << told;
    for (const char* name : {"missing.ogg", "noise.ogg", "fifo.ogg", "folder.ogg"})
        EXPECT_NE(told.find(scratch(name)), std::string::npos) << told;
}

TEST_F(MusicTest, WithoutAnEngineThePlayerIsSilent) {
    const std::string path = track("song.ogg", 4410);
    CMusicPlayer silentPlayer(nullptr, 44100);
    bool called = false;
    ASSERT_TRUE(silentPlayer.open(path.c_str(), [&] { called = true; }));
    silentPlayer.run();
    EXPECT_TRUE(called);
    silentPlayer.stop(nullptr);
}

TEST_F(MusicTest, TracksChainOnTheirThreadsAndOnlyFourHandlesStayOpen) {
    const std::string path = track("short.ogg", 4410);
    velmora::CMusicThreads threads;
    std::atomic<int> starts{0};
    std::atomic<std::size_t> mostQueued{0};
    std::function<void()> next = [&] {
        if (threads.startTrack(*player, path.c_str(), next, -100)) ++starts;
        mostQueued = std::max(mostQueued.load(), threads.queuedThreads());
    };
    EXPECT_FALSE(threads.started());
    next();
    EXPECT_TRUE(threads.started());
    // Each short track ends at its first half boundary and starts the next.
    // Wait for the worker to have started the next track and its buffer,
    // not only for a playing buffer, which may still be the ending track's.
    for (int pulls = 0; starts < 7 && pulls < 400; ++pulls) {
        const int before = starts;
        pull(kHalfFrames);
        waitUntil([&] { return starts > before && player->streamBuffer()->getStatus() != 0; },
                  std::chrono::milliseconds(1000));
    }
    EXPECT_GE(starts.load(), 7);
    EXPECT_EQ(mostQueued.load(), velmora::CMusicThreads::kKeptHandles);
    threads.shutdown(player.get());
    EXPECT_EQ(threads.queuedThreads(), 0u);
    EXPECT_FALSE(threads.startTrack(*player, path.c_str(), nullptr, 0))
        << "no track after shutdown";
}

TEST_F(MusicTest, ATrackThatGivesNoSoundIsNotStartedOverAndOver) {
    // It opens, but its first block is empty: started again from its own end
    // it made a new thread after another for as long as the game ran.
    const std::string path = track("empty.ogg", 0);
    velmora::CMusicThreads threads;
    std::atomic<int> starts{0};
    std::function<void()> next = [&] {
        if (threads.startTrack(*player, path.c_str(), next, 0)) ++starts;
    };
    testing::internal::CaptureStderr();
    next();
    ASSERT_EQ(starts.load(), 1) << "the track opens";
    // Its run has ended, past the point where it would start its successor.
    EXPECT_TRUE(waitUntil([&] { return player->runsEnded() >= 1; }));
    const int afterEnd = starts.load();
    threads.shutdown(player.get());
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(afterEnd, 1);
    EXPECT_NE(told.find(path), std::string::npos) << told;
}

TEST_F(MusicTest, AFailingTrackStartsNoThread) {
    velmora::CMusicThreads threads;
    EXPECT_FALSE(threads.startTrack(*player, scratch("missing.ogg").c_str(), nullptr, 0));
    EXPECT_FALSE(threads.started());
    EXPECT_EQ(threads.queuedThreads(), 0u);
    threads.shutdown(player.get());
}

}  // namespace
