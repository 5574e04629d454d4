// A music track over arbitrary bytes, through the game's own streaming path:
// opened by the player, started by the music threads, decoded half by half
// while the headless mixer pulls, and looped from its finished callback as
// the menu track is, until a few halves have been heard.
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/headless/headless_platform.h"
#include "framework/sound/ds_engine.h"
#include "framework/sound/music_player.h"
#include "game/sound/music_threads.h"

namespace {

constexpr int kHalfFrames = CMusicPlayer::kHalfBytes / 4;
constexpr int kMaxHalves = 6;  // pulled per input
constexpr int kMaxStarts = 3;  // the first start and two loops

struct Track {
    int fd = -1;
    std::string path;
    Track() {
        fd = memfd_create("music_fuzz", MFD_CLOEXEC);
        if (fd >= 0) path = "/proc/self/fd/" + std::to_string(fd);
    }
    bool fill(const std::uint8_t* data, std::size_t size) {
        if (fd < 0 || ftruncate(fd, 0) != 0) return false;
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
};

struct Loop {
    CMusicPlayer* player;
    velmora::CMusicThreads* threads;
    const std::string* path;
    std::atomic<int> starts{0};
    std::atomic<int> running{0};  // tracks started
    std::atomic<bool> ended{false};

    // No track streams and none is to come.
    bool over() const { return ended || player->runsEnded() == running; }

    void start() {
        if (++starts > kMaxStarts) {
            ended = true;
            return;
        }
        ++running;  // before its thread can end
        if (!threads->startTrack(
                *player, path->c_str(), [this] { start(); }, 0)) {
            --running;
            ended = true;
        }
    }
};

// Waits, for a second at most, until `ready` holds: each input then runs
// the same way however fast the worker is.
template <typename Ready>
void waitFor(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!ready() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(20));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qf::platform::HeadlessPlatform platform;
    static Track track;
    qf::platform::setCurrent(&platform);
    if (!track.fill(data, size)) return 0;
    QF_dsEngine* engine = QF_dsEngine::create(0, 2, 44100, 16);
    {
        CMusicPlayer player(implOf<QF_dsEngineI>(engine), 44100);
        velmora::CMusicThreads threads;
        Loop loop{&player, &threads, &track.path};
        loop.start();
        std::vector<std::int16_t> out(static_cast<std::size_t>(kHalfFrames) * 2);
        const QF_dsBuffer* buffer = player.streamBuffer();
        for (int half = 0; half < kMaxHalves && !loop.over(); ++half) {
            // A track plays once both its halves are written, or ends first.
            waitFor([&] { return loop.over() || buffer->getStatus() != 0; });
            const int before = player.halvesWritten();
            platform.pullAudio(out.data(), kHalfFrames);
            waitFor([&] {
                return loop.over() || player.halvesWritten() != before || buffer->getStatus() == 0;
            });
        }
        threads.shutdown(&player);
    }
    delete engine;
    return 0;
}
