// What one option write costs against the size of a valid settings file: a
// small one and one of 4 MB (other programs' keys beside the game's), each
// written by one writer in a row and by 16 writer threads at once, each
// thread with its own lock as another copy of the game would have. Reports
// the time per write and the writes that failed (the lock not taken in time).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/persistence/hive.h"
#include "game/persistence/options.h"
#include "game/persistence/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSerialWrites = 50;
constexpr int kWriters = 16;
constexpr int kWritesEach = 10;

// A valid file of about `size` bytes: the game's key beside keys of other
// programs, within the store's limits (4096 values of at most 8 KiB each):
// strings of about 1000 characters, or binary values of 2 KiB.
std::string settingsText(std::size_t size, bool binary) {
    std::string text =
        "; Velmora per-user registry\n[Software\\\\Orvane Studios\\\\Velmora]\n"
        "\"Options\"=hex:32,00,00,00,32,00,00,00,01,00,00,00\n";
    std::string hex = "hex:00";
    for (int i = 1; i < 2048; ++i) hex += i % 24 ? ",0a" : ",\\\n  0a";
    const std::string string(1000, 'x');
    for (int i = 0; text.size() < size; ++i) {
        if (i % 100 == 0) text += "[Software\\\\Other\\\\Key" + std::to_string(i / 100) + "]\n";
        text +=
            "\"Value" + std::to_string(i) + "\"=" + (binary ? hex : "\"" + string + "\"") + "\n";
    }
    return text;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void measure(const char* name, std::size_t size, bool binary = false) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("velmora_bench_writes_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string text = settingsText(size, binary);
    // The work in memory apart from the disk: parsing, writing the text out
    // the first time, and again after one value changed.
    velmora::HiveParse parsed = velmora::parseHive(text);
    if (!parsed.clean) std::printf("%s: not a valid file\n", name);
    {
        const Clock::time_point start = Clock::now();
        velmora::HiveParse again = velmora::parseHive(text);
        const double parse = msSince(start);
        const Clock::time_point first = Clock::now();
        const std::size_t bytes = again.hive.serialize().size();
        const double whole = msSince(first);
        const std::uint8_t music[12] = {7};
        again.hive.setValue("Software\\Orvane Studios\\Velmora", "Options",
                            {velmora::kRegBinary, {music, music + sizeof music}});
        const Clock::time_point second = Clock::now();
        const std::size_t rewritten = again.hive.serialize().size();
        const double changed = msSince(second);
        const Clock::time_point compare = Clock::now();
        const bool same = again.hive.serializesTo(again.hive.serialize());
        std::printf(
            "%-16s parse %.2f ms, text %.2f ms, text after one change %.2f ms, "
            "compare with the file %.2f ms (%zu, %zu bytes%s)\n",
            name, parse, whole, changed, msSince(compare), bytes, rewritten,
            same ? "" : ", compare failed");
    }
    std::ofstream(folder / "user.reg", std::ios::binary) << text;

    velmora::CSettingsStore store(folder.string());
    velmora::OptionsRecord options;
    int failed = 0;
    const Clock::time_point serial = Clock::now();
    for (int i = 0; i < kSerialWrites; ++i) {
        options.musicVolume = i % 100;
        if (!velmora::writeOptions(options, store)) ++failed;
    }
    const double perWrite = msSince(serial) / kSerialWrites;

    std::atomic<int> parallelFailed{0};
    std::vector<double> longest(kWriters, 0.0);
    const Clock::time_point parallel = Clock::now();
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            velmora::CSettingsStore own(folder.string());
            velmora::OptionsRecord mine;
            for (int i = 0; i < kWritesEach; ++i) {
                mine.soundVolume = (w * kWritesEach + i) % 100;
                const Clock::time_point start = Clock::now();
                if (!velmora::writeOptions(mine, own)) ++parallelFailed;
                longest[w] = std::max(longest[w], msSince(start));
            }
        });
    }
    for (std::thread& t : writers) t.join();
    const double total = msSince(parallel);
    std::printf(
        "%-16s %8.1f KB  one writer: %7.2f ms a write (%d failed)   %d writers: %5d failed of "
        "%d, %8.0f ms in all, longest write %6.0f ms\n",
        name, text.size() / 1024.0, perWrite, failed, kWriters, parallelFailed.load(),
        kWriters * kWritesEach, total, *std::max_element(longest.begin(), longest.end()));
    std::filesystem::remove_all(folder);
}

}  // namespace

int main() {
    measure("small file", 200);
    measure("4 MB of strings", 4 * 1000 * 1000);
    measure("4 MB of binary", 4 * 1000 * 1000, true);
    return 0;
}
