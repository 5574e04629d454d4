// What a hostile settings file costs to read: files of very deep key paths,
// of many keys, of many values, of one huge value and of long lines, each
// parsed in memory and opened through the store (read, write one value
// back), against the file's size. Each case runs in a child process with a
// memory and time limit, so that one blowing up is reported, not fatal.
#include <malloc.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "game/persistence/hive.h"
#include "game/persistence/options.h"
#include "game/persistence/settings_store.h"

// Live heap bytes, counted by the replaced allocation functions below.
namespace {
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void* counted(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const long long now = g_live += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    g_live -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kCap = 4 * 1024 * 1024 - 1024;  // just under the store's size cap
constexpr rlim_t kMemoryLimit = 3ull << 30;
constexpr unsigned kSecondsLimit = 120;

const char kHeader[] = "; Velmora per-user registry\n";

const char kGameKey[] = "[Software\\\\Orvane Studios\\\\Velmora]\n";

// Appends lines made by `line(i)` to `text` while they fit in `size` bytes.
std::string fill(std::string text, std::size_t size, const std::function<std::string(int)>& line) {
    for (int i = 0;; ++i) {
        const std::string next = line(i);
        if (text.size() + next.size() > size) return text;
        text += next;
    }
}

// Section lines of `depth` one-letter levels under a distinct top key, so
// that no two lines share a parent.
std::string deepPaths(std::size_t size, int depth) {
    std::string tail;
    for (int d = 0; d < depth; ++d) tail += "\\\\a";
    return fill(kHeader, size, [&](int i) { return "[k" + std::to_string(i) + tail + "]\n"; });
}

std::string manyKeys(std::size_t size) {
    return fill(kHeader, size, [](int i) { return "[k" + std::to_string(i) + "]\n"; });
}

std::string manyNestedKeys(std::size_t size) {
    return fill(kHeader, size,
                [](int i) { return "[Software\\\\k" + std::to_string(i) + "\\\\x\\\\y]\n"; });
}

std::string manyValues(std::size_t size) {
    return fill(std::string(kHeader) + kGameKey, size,
                [](int i) { return "\"" + std::to_string(i) + "\"=hex:00\n"; });
}

// Strings of raw control bytes, each written back four times as long.
std::string controlStrings(std::size_t size) {
    const std::string body(1000, '\x01');
    return fill(std::string(kHeader) + kGameKey, size,
                [&](int i) { return "\"" + std::to_string(i) + "\"=\"" + body + "\"\n"; });
}

// One binary value continued over lines of 48 bytes each.
std::string hugeValue(std::size_t size) {
    std::string text = std::string(kHeader) + kGameKey + "\"Big\"=hex:00";
    std::string row;
    for (int i = 0; i < 47; ++i) row += ",00";
    row = ",\\\n  00" + row;
    while (text.size() + row.size() + 1 < size) text += row;
    return text + "\n";
}

std::string hugeString(std::size_t size) {
    std::string text = std::string(kHeader) + kGameKey + "\"Big\"=\"";
    text.append(size - text.size() - 2, 'x');
    return text + "\"\n";
}

// Short lines ended by lone carriage returns, so that no "\n" is found.
std::string carriageReturns(std::size_t size) {
    std::string text = std::string(kHeader) + kGameKey;
    return fill(text, size, [](int) { return std::string("\"V\"=hex:01\r"); });
}

// Four lines far longer than any the reader holds.
std::string longLines(std::size_t size) {
    const std::string line = std::string(size / 4 - 16, 'x') + "\n";
    return fill(kHeader, size, [&](int) { return line; });
}

std::string gamesOwn(std::size_t) {
    std::string text = std::string(kHeader) + kGameKey;
    text += "\"Options\"=hex:32,00,00,00,32,00,00,00,01,01,00,00\n";
    text += "\"Records Info\"=hex:0c";
    for (int i = 1; i < 824; ++i) text += ",00";
    text += "\n\"Data\"=hex:00";
    for (int i = 1; i < 536; ++i) text += ",00";
    return text + "\n";
}

struct Result {
    double parseMs = 0, openMs = 0;
    long long parseHeap = 0, openHeap = 0;  // peak live bytes above the start
    long maxRssGrowthKb = 0;
    std::size_t bytes = 0;
    bool clean = false;
};

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void measure(const std::string& text, const std::string& folder, Result* r) {
    const long rssBefore = maxRssKb();
    long long base = g_live;
    g_peak = base;
    Clock::time_point start = Clock::now();
    {
        const velmora::HiveParse parsed = velmora::parseHive(text);
        r->clean = parsed.clean;
    }
    r->parseMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    r->parseHeap = g_peak - base;

    // Start-up and one write, as the game would: read, then write back.
    base = g_live;
    g_peak = base;
    start = Clock::now();
    velmora::CSettingsStore store(folder);
    velmora::OptionsRecord options;
    velmora::readOptions(options, store);
    velmora::writeOptions(options, store);
    r->openMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    r->openHeap = g_peak - base;
    r->maxRssGrowthKb = maxRssKb() - rssBefore;
}

// Runs one case in a child, which makes the file itself so that the
// parent's memory stays small; false when it ran out of memory or time.
bool runCase(const std::function<std::string()>& make, Result* r) {
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    const std::filesystem::path root(pattern);
    std::filesystem::create_directories(root / "velmora");

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const rlimit memory{kMemoryLimit, kMemoryLimit};
        setrlimit(RLIMIT_AS, &memory);
        alarm(kSecondsLimit);
        Result mine;
        try {
            const std::string text = make();
            std::ofstream(root / "velmora" / "user.reg", std::ios::binary) << text;
            mine.bytes = text.size();
            measure(text, (root / "velmora").string(), &mine);
        } catch (const std::bad_alloc&) {
            _exit(2);
        }
        const ssize_t n = write(pipeFds[1], &mine, sizeof mine);
        _exit(n == sizeof mine ? 0 : 1);
    }
    close(pipeFds[1]);
    const ssize_t n = read(pipeFds[0], r, sizeof *r);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return n == sizeof *r && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
    struct Case {
        const char* what;
        std::function<std::string(std::size_t)> make;
        bool fixedSize = false;
    } cases[] = {
        {"the game's own hive", gamesOwn, true},
        {"deep paths, 60 levels", [](std::size_t s) { return deepPaths(s, 60); }},
        {"deep paths, 100 levels", [](std::size_t s) { return deepPaths(s, 100); }},
        {"deep paths, 340 levels", [](std::size_t s) { return deepPaths(s, 340); }},
        {"deep paths, 20000 levels", [](std::size_t s) { return deepPaths(s, 20000); }},
        {"many keys", manyKeys},
        {"many nested keys", manyNestedKeys},
        {"many values", manyValues},
        {"control-byte strings", controlStrings},
        {"one huge binary value", hugeValue},
        {"one huge string value", hugeString},
        {"long lines", longLines},
        {"carriage returns only", carriageReturns},
    };
    const std::size_t sizes[] = {kCap / 16, kCap};
    std::printf("%-26s %9s %6s %9s %8s %6s %9s %8s %6s %9s\n", "file", "bytes", "clean", "parse ms",
                "heap MB", "x size", "open ms", "heap MB", "x size", "rss MB");
    for (const Case& c : cases) {
        for (std::size_t size : sizes) {
            Result r;
            if (!runCase([&] { return c.make(size); }, &r)) {
                std::printf("%-26s %9zu  over %.0f GB or %u s\n", c.what, size,
                            double(kMemoryLimit) / (1 << 30), kSecondsLimit);
                if (c.fixedSize) break;
                continue;
            }
            const double mb = 1024.0 * 1024.0;
            std::printf("%-26s %9zu %6s %9.1f %8.1f %6.1f %9.1f %8.1f %6.1f %9.1f\n", c.what,
                        r.bytes, r.clean ? "yes" : "no", r.parseMs, r.parseHeap / mb,
                        double(r.parseHeap) / double(r.bytes), r.openMs, r.openHeap / mb,
                        double(r.openHeap) / double(r.bytes), r.maxRssGrowthKb / 1024.0);
            if (c.fixedSize) break;
        }
    }
    return 0;
}
