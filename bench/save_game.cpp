// What saving the running game costs: one whole write of the settings file
// with a 536-byte game in it, next to the frame it must stay out of, and
// what a frame pays to hand the save to the worker instead.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/board/save_worker.h"
#include "game/board/saved_game.h"
#include "game/persistence/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Median and worst of `rounds` calls of `body`, in microseconds.
template <class Body>
void report(const char* what, int rounds, Body body) {
    std::vector<double> us;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point start = Clock::now();
        body(i);
        us.push_back(microseconds(Clock::now() - start));
    }
    std::sort(us.begin(), us.end());
    std::printf("%-44s median %9.1f us   worst %9.1f us   (a frame: 16667 us)\n", what,
                us[us.size() / 2], us.back());
}

}  // namespace

int main() {
    char pattern[] = "/tmp/velmora-bench-save-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) return 1;
    velmora::CSettingsStore store(folder);
    SavedGame game;
    game.score = 100;

    report("writeSavedGame (the disk, fsync included)", 50, [&](int i) {
        game.score = 100 + i;
        writeSavedGame(game, store);
    });
    {
        CSaveWorker worker(store);
        report("CSaveWorker::save (what the frame pays)", 200, [&](int i) {
            game.score = 1000 + i;
            worker.save(game);
        });
        worker.flush();
        std::printf("worker: %d written, %d failed; the newest of a burst wins\n", worker.written(),
                    worker.failed());
    }
    std::filesystem::remove_all(folder);
    return 0;
}
