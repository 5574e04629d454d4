// Start-up to the first frame: the whole program on the headless platform,
// from gameMain's call to its first present (reading the settings and the
// picture archive, making the surfaces, the sound, the dialogs, the first
// frame), with the files in the page cache after a first, untimed start.
// SDL's own start (the X connection, the window) is not in it. Also the
// most memory the process has held. `bench_startup WxH` starts as in a
// window shown on W by H pixels: the pictures drawn at the scale that takes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/headless/headless_platform.h"
#include "game/app/game_main.h"
#include "game/persistence/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// The most resident memory of this process so far, in MB.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    int shownWidth = 0, shownHeight = 0;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &shownWidth, &shownHeight) != 2) {
        std::fprintf(stderr, "usage: bench_startup [WIDTHxHEIGHT]\n");
        return 2;
    }
    // The build folder, which holds res/ beside the game.
    const std::filesystem::path build =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) return 1;
    velmora::settingsStore().setFolder(folder);
    ::setenv("LC_ALL", "C", 1);

    std::vector<double> ms;
    for (int round = 0; round < 6; ++round) {
        qf::platform::HeadlessPlatform platform(qf::platform::PixelFormat::xrgb8888());
        // The hook sees each frame; a kept copy would be the bench's memory,
        // not the game's (the platform's shown picture stands for the window).
        platform.setFrameHistory(0);
        platform.setExecutableDir(build.string() + "/");
        if (shownWidth > 0) platform.setDrawableSize(shownWidth, shownHeight);
        qf::platform::setCurrent(&platform);
        Clock::time_point first{};
        platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
            if (first != Clock::time_point{}) return;
            first = Clock::now();
            qf::platform::Message close;
            close.kind = qf::platform::MessageKind::Close;
            platform.post(close);
        });
        const Clock::time_point start = Clock::now();
        const int status = velmora::gameMain(nullptr);
        qf::platform::setCurrent(nullptr);
        if (status != 0 || first == Clock::time_point{}) {
            std::printf("the game did not start (status %d)\n", status);
            return 1;
        }
        if (round > 0)
            ms.push_back(std::chrono::duration<double, std::milli>(first - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("Start-up to the first frame (headless, warm cache, shown on %s), %zu starts:\n",
                argc > 1 ? argv[1] : "640x480", ms.size());
    std::printf("best %.1f ms, median %.1f ms  (goal <= 100 ms%s)\n", ms.front(), ms[ms.size() / 2],
                ms[ms.size() / 2] <= 100.0 ? "" : ", MISSED");
    std::printf("peak resident memory %.1f MB\n", peakResidentMb());
    std::filesystem::remove_all(folder);
    return 0;
}
