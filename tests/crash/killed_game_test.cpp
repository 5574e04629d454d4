// The whole game, played by a scripted player, is killed at random moments;
// after every kill the settings file still parses and the saved game that
// Continue brings back is a board shown at most one move before the kill.
//
// The player runs in a child process (this test program again, with
// VELMORA_KILL_CHILD set) that logs every board it shows between swaps; the
// parent kills it with SIGKILL and compares the stored game with that log.
// Most kills land on a step of the store's writes, found through its step
// hook: the child stops there and says so, and the parent kills it at once.
// The rest land at a random moment, wherever the game is.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/headless/headless_platform.h"
#include "game/app/game_main.h"
#include "game/common/game_context.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/dialogs/button.h"
#include "game/dialogs/main_menu_dialog.h"
#include "game/persistence/hive.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/persistence/settings_store.h"
#include "game/screen/game_screen.h"
#include "support/swap_finder.h"
#include "game/dialogs/dialog_switch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qf::platform::Message;
using qf::platform::MessageKind;

constexpr const char* kChildVariable = "VELMORA_KILL_CHILD";
// A sanitizer slows the game many times over: fewer kills there, where the
// point is what the sanitizer finds, not the count.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kKills = 25;
#else
constexpr int kKills = 100;
#endif

// A board as the log and the saved game both describe it.
struct Shown {
    int state = 0, level = 0, score = 0;
    std::string cells;  // 64 letters, 'a' for picture 119, upper case when hidden
    bool operator==(const Shown&) const = default;
};

std::string cellsOf(const CGameBoard& b) {
    std::string s;
    for (int i = 0; i < 64; ++i) {
        const CPiece& p = b.piece(i / 8, i % 8);
        const char c = static_cast<char>('a' + p.picture - CPiece::kFirstKind);
        s += p.revealed ? c : static_cast<char>(std::toupper(c));
    }
    return s;
}

std::string cellsOf(const SavedGame& g) {
    std::string s;
    for (const SavedGame::Cell& cell : g.cells) {
        const char c = static_cast<char>('a' + cell.picture - CPiece::kFirstKind);
        s += cell.revealed ? c : static_cast<char>(std::toupper(c));
    }
    return s;
}

// ---- the child: plays until it is killed ------------------------------------

class Player {
public:
    Player(qf::platform::HeadlessPlatform& platform, const char* logPath)
        : platform_(platform), log_(std::fopen(logPath, "a")) {}
    ~Player() {
        if (log_) std::fclose(log_);
    }

    void line(const char* text) {
        std::fprintf(log_, "%s\n", text);
        std::fflush(log_);
    }
    // The running game, once it has started.
    void watch(velmora::GameContext& game) { game_ = &game; }

    void frame() {
        if (!game_ || !game_->gameScreen) return;
        velmora::GameContext& g = *game_;
        if (!started_) {
            line("R");  // running: the parent's clock starts now
            started_ = true;
        }
        CGameBoard& b = g.gameScreen->board();
        switch (velmora::openDialogSlot()) {
            case velmora::kMainMenuSlot: {
                const bool saved =
                    velmora::installedDialogAs<CMainMenuDialog>(velmora::kMainMenuSlot)
                        ->firstButton()
                        ->isEnabled();
                continuing_ = saved;
                click(320, saved ? 161 : 201);  // Continue, or New Game
                break;
            }
            case velmora::kNoMovesSlot:
            case velmora::kTimeOverSlot:
                line("E");
                click(319, 278);
                break;
            case velmora::kModeSlot:
                click(235, 341);  // Play the game offered
                break;
            case velmora::kRecordsSlot:
                click(319, 418);
                break;
            case velmora::kNoDialog:
                play(b);
                break;
            default:
                break;
        }
    }

private:
    void play(CGameBoard& b) {
        if (!b.inPlay()) return;
        const Shown now{stateNumber(b.state()), b.level(), b.score(), cellsOf(b)};
        // The first frame after Continue, whatever it leads to: a game saved
        // with a full bar completes its level at once.
        if (continuing_) {
            log('C', now);
            continuing_ = false;
        }
        if (!b.swapRunning() &&
            (b.state() == PlayState::Playing || b.state() == PlayState::LevelStarting)) {
            if (!(now == last_)) log('B', now);
            last_ = now;
        }
        BotClicks c;
        if (!nextBotClicks(b, &c)) return;
        line("M");
        click(c.x1, c.y1);
        click(c.x2, c.y2);
    }

    void click(int x, int y) {
        for (MessageKind kind :
             {MessageKind::MouseMove, MessageKind::LButtonDown, MessageKind::LButtonUp}) {
            Message m;
            m.kind = kind;
            m.x = x;
            m.y = y;
            platform_.post(m);
        }
    }

    void log(char kind, const Shown& s) {
        std::fprintf(log_, "%c %d %d %d %s\n", kind, s.state, s.level, s.score, s.cells.c_str());
        std::fflush(log_);
    }

    qf::platform::HeadlessPlatform& platform_;
    std::FILE* log_;
    velmora::GameContext* game_ = nullptr;
    Shown last_;
    bool continuing_ = false;
    bool started_ = false;
};

TEST(KilledGameChild, PlaysUntilKilled) {
    const char* log = std::getenv(kChildVariable);
    if (!log) GTEST_SKIP() << "run by KilledGame.ContinueShowsABoardAtMostOneMoveOld";
    velmora::settingsStore().setFolder(std::getenv("VELMORA_KILL_FOLDER"));
    qf::platform::HeadlessPlatform platform;
    qf::platform::setCurrent(&platform);
    platform.setCounterStepPerFrame(16000);
    platform.setCalendarTime(std::atoll(std::getenv("VELMORA_KILL_SEED")));
    Player player(platform, log);
    // A save reaches the disk only once the frame that made it has been
    // logged, so that a kill between the two cannot hide a shown board.
    std::mutex logged;
    std::condition_variable framePassed;
    int frames = 0;
    thread_local int target = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    // VELMORA_KILL_STEP=n: the n-th step of the store's writes, on any
    // thread, stops the game before that step is made: the log says "K" for the
    // parent, and the frames stop too, so that the game cannot run ahead of
    // what the log shows while the kill is on its way.
    const char* stepVariable = std::getenv("VELMORA_KILL_STEP");
    const int killStep = stepVariable ? std::atoi(stepVariable) : 0;
    std::atomic<int> steps{0};
    std::atomic<bool> stopped{false};
    const auto stop = [&] {
        stopped = true;
        for (;;) ::pause();
    };
    velmora::settingsStore().setStepHook([&](velmora::StoreStep step) {
        if (killStep > 0 && ++steps == killStep) {
            player.line("K");
            stop();
        }
        // The frame's own writes (a game's end) cannot wait for its log.
        if (std::this_thread::get_id() == mainThread) return true;
        std::unique_lock<std::mutex> lock(logged);
        if (step == velmora::StoreStep::WriteTemp) target = frames + 1;
        if (step == velmora::StoreStep::Replace)
            framePassed.wait_for(lock, std::chrono::seconds(1), [&] { return frames >= target; });
        return true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Frames paced at a quarter of their game time: the scripted player is
    // still far faster than a person, but no longer faster than the disk.
    auto next = std::chrono::steady_clock::now();
    platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
        if (stopped) stop();
        player.frame();
        {
            std::lock_guard<std::mutex> lock(logged);
            ++frames;
        }
        framePassed.notify_all();
        next += std::chrono::milliseconds(4);
        std::this_thread::sleep_until(next);
        // Never outlive a parent that failed to kill us.
        if (std::chrono::steady_clock::now() > deadline) std::_Exit(3);
    });
    velmora::gameMain(nullptr, velmora::ScreenChoice::Stored,
                      [&](velmora::GameContext& game) { player.watch(game); });
    std::_Exit(2);  // the game never ends by itself here
}

// ---- the parent: kills and checks -------------------------------------------

// 'B' a board between swaps, 'C' the board Continue showed, 'M' a move,
// 'E' a game's end, 'R' the first frame; 'K' (the child stopped at a store
// step) is for the kill only and not kept.
struct Logged {
    char kind;
    Shown shown;
};

std::vector<Logged> readLog(const fs::path& path) {
    std::vector<Logged> out;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        Logged l{};
        line >> l.kind;
        if (l.kind == 'K') continue;
        if (l.kind == 'B' || l.kind == 'C') {
            line >> l.shown.state >> l.shown.level >> l.shown.score >> l.shown.cells;
            // A line cut by the kill names no board.
            if (!line || l.shown.cells.size() != 64) continue;
        }
        out.push_back(l);
    }
    return out;
}

// The stored game as Continue would show it, or none.
std::optional<Shown> storedGame(const velmora::CSettingsStore& store) {
    SavedGame g;
    if (!readSavedGame(g, store)) return std::nullopt;
    return Shown{g.state, g.level, g.score, cellsOf(g)};
}

// A game saved while a level starts comes back as a fresh deal of that
// level: only its level and score are the board's.
bool sameGame(const Shown& stored, const Shown& shown) {
    if (stored.level != shown.level || stored.score != shown.score) return false;
    return stored.state != stateNumber(PlayState::Playing) || stored.cells == shown.cells;
}

// Three of a kind in a row or column (hidden pieces match as what they are).
bool lineWaiting(const std::string& cells) {
    auto at = [&](int r, int c) { return std::tolower(cells[r * 8 + c]); };
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (c < 6 && at(r, c) == at(r, c + 1) && at(r, c) == at(r, c + 2)) return true;
            if (r < 6 && at(r, c) == at(r + 1, c) && at(r, c) == at(r + 2, c)) return true;
        }
    }
    return false;
}

// A swap of two neighbours that makes a line: without one the game ends in
// the frame that shows the board.
bool moveLeft(std::string cells) {
    for (char& c : cells) c = static_cast<char>(std::tolower(c));
    for (int i = 0; i < 64; ++i) {
        for (int j : {i + 1, i + 8}) {
            if (j >= 64 || (j == i + 1 && i % 8 == 7)) continue;
            std::swap(cells[i], cells[j]);
            const bool line = lineWaiting(cells);
            std::swap(cells[i], cells[j]);
            if (line) return true;
        }
    }
    return false;
}

// What the first frame after Continue shows of a stored game: the game
// itself, unless the falling pieces it was saved with made a line, which is
// eaten in that frame.
bool continuedFrom(const Shown& stored, const Shown& first) {
    if (sameGame(stored, first)) return true;
    return stored.state == stateNumber(PlayState::Playing) && lineWaiting(stored.cells) &&
           first.level == stored.level && first.score > stored.score;
}

class KilledGame : public ::testing::Test {
protected:
    KilledGame() {
        folder_ = fs::temp_directory_path() / ("velmora-killed-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~KilledGame() override { fs::remove_all(folder_); }

    // Starts the child and kills it: at the `step`-th step of the store's
    // writes, or when 0, after it has played for `ms`.
    void playAndKill(const fs::path& log, long long seed, int step, int ms) {
        const std::string filter = "--gtest_filter=KilledGameChild.PlaysUntilKilled";
        std::vector<std::string> env = {std::string(kChildVariable) + "=" + log.string(),
                                        "VELMORA_KILL_FOLDER=" + folder_.string(),
                                        "VELMORA_KILL_SEED=" + std::to_string(seed),
                                        "VELMORA_KILL_STEP=" + std::to_string(step)};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = fs::read_symlink("/proc/self/exe").string();
        char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        // The game's start-up takes its own time (much more under a
        // sanitizer): a kill at a random moment is counted from its first
        // move, and one at a store step waits for the child to stop there.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto waitFor = [&](const char* mark) {
            while (!logged(log, mark) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        };
        if (step > 0) {
            waitFor("K");
            EXPECT_TRUE(logged(log, "K")) << "the store made no step " << step;
        } else {
            waitFor("M");
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the player ended by itself: " << status;
    }

    // The log has a line `mark`; "M" stands for a move or a game's end.
    static bool logged(const fs::path& log, const std::string& mark) {
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line))
            if (line == mark || (mark == "M" && line == "E")) return true;
        return false;
    }

    fs::path folder_;
};

TEST_F(KilledGame, ContinueShowsABoardAtMostOneMoveOld) {
    velmora::CSettingsStore store(folder_.string());
    ASSERT_TRUE(velmora::writePlayerName("Bot", store));
    velmora::OptionsRecord options;
    options.showHelp = 0;
    options.fullScreen = 0;
    ASSERT_TRUE(velmora::writeOptions(options, store));

    std::mt19937 random(20261218);
    std::optional<Shown> before;  // what was stored before this run
    int checkedBoards = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const fs::path log = folder_ / ("log-" + std::to_string(kill));
        // Three kills in four at one of the first eight steps of the store's
        // writes (the first two saves: each later one takes a move's time
        // more), the fourth at a random moment, deeper into a game.
        const int step = kill % 4 == 3 ? 0 : 1 + static_cast<int>(random() % 8);
        playAndKill(log, 1700000000 + kill * 977, step, 60 + static_cast<int>(random() % 840));
        if (HasFatalFailure()) return;

        std::ifstream file(store.hivePath());
        std::stringstream text;
        text << file.rdbuf();
        const velmora::HiveParse parsed = velmora::parseHive(text.str());
        ASSERT_TRUE(parsed.clean && !parsed.hive.empty()) << "the settings file no longer parses";

        const std::vector<Logged> events = readLog(log);
        // Continue brought back what was stored before this run.
        for (const Logged& e : events) {
            if (e.kind != 'C') continue;
            ASSERT_TRUE(before.has_value()) << "Continue offered with nothing stored";
            EXPECT_TRUE(continuedFrom(*before, e.shown)) << "Continue showed another game";
            break;
        }

        // What may be stored now: a board shown since the move before the
        // last one; with fewer moves, also what was stored before the run;
        // after a game's end, nothing. Only moves after which the board
        // changed count: a swap that makes no line saves nothing, and two
        // such swaps of a fast player outran the disk of a loaded machine.
        std::vector<bool> changed(events.size(), false);
        {
            const Shown* shown = nullptr;    // the board last logged
            std::vector<std::size_t> since;  // moves made on it
            for (std::size_t i = 0; i < events.size(); ++i) {
                const Logged& e = events[i];
                if (e.kind == 'M') since.push_back(i);
                if (e.kind != 'B' && e.kind != 'C') continue;
                if (shown && !(e.shown == *shown)) {
                    for (std::size_t m : since) changed[m] = true;
                }
                since.clear();
                shown = &e.shown;
            }
        }
        std::size_t from = 0;
        int moves = 0;
        for (std::size_t i = events.size(); i-- > 0;) {
            if (events[i].kind == 'M' && changed[i] && ++moves == 2) {
                from = i;
                break;
            }
        }
        // The board shown when that move was made counts too: a move that
        // makes no line changes nothing.
        for (std::size_t i = from; i-- > 0;) {
            if (events[i].kind == 'B' || events[i].kind == 'C') {
                from = i;
                break;
            }
            if (events[i].kind != 'M') break;
        }
        const std::optional<Shown> now = storedGame(store);
        // A continued game without a move left ends in its first frame, and
        // a kill at a step of the writes of that end finds it gone before
        // the log could say so.
        bool allowed = moves < 2 && (now == before || (!now && before && !moveLeft(before->cells)));
        for (std::size_t i = from; i < events.size() && !allowed; ++i) {
            const Logged& e = events[i];
            if (e.kind == 'E') allowed = !now;
            // A game without a score yet is not saved: what was stored stays.
            else if (e.kind == 'B' && e.shown.score == 0)
                allowed = now == before;
            else if ((e.kind == 'B' || e.kind == 'C') && now)
                allowed = sameGame(*now, e.shown);
            // The game ended in the frame that showed a board without a move.
            else if (e.kind == 'B' && !now)
                allowed = !moveLeft(e.shown.cells);
        }
        std::string tail;
        for (std::size_t i = from; i < events.size(); ++i) {
            tail += events[i].kind;
            if (events[i].kind == 'B' || events[i].kind == 'C')
                tail += std::to_string(events[i].shown.score);
            tail += ' ';
        }
        EXPECT_TRUE(allowed) << "stored: "
                             << (now ? now->cells + " score " + std::to_string(now->score) : "none")
                             << "; the log's tail: " << tail;
        if (now) ++checkedBoards;
        before = now;
    }
    RecordProperty("kills with a saved game", checkedBoards);
    EXPECT_GT(checkedBoards, kKills / 2) << "most kills should land in a game with a saved board";
}

}  // namespace
