// Every write the game makes, stopped at each step of the store's write by
// a failing call or by the process dying there: afterwards one readable
// settings file is in place, a finished game is recorded once or left to be
// played, and a saved game shown before is never lost.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "board/board_fixture.h"
#include "game/persistence/records_table.h"
#include "game/persistence/hive.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/persistence/records_info.h"
#include "support/case_name.h"

namespace {

using velmora::StoreStep;

constexpr int kFinalScore = 1150;

// What every write leaves: the game's values before it runs.
void storeBefore(const velmora::CSettingsStore& store) {
    velmora::OptionsRecord options;
    options.musicVolume = 20;
    ASSERT_TRUE(velmora::writeOptions(options, store));
    ASSERT_TRUE(velmora::writePlayerName("Ann", store));
    RecordsTable table;
    table.loadRecords(store);
    table.saveRecords(store);
    SavedGame game;
    game.mode =
        velmora::modeNumber(velmora::GameMode::HiddenPieces);  // its score goes to "Records Info"
    game.score = kFinalScore;
    for (int i = 0; i < 64; ++i) game.cells[i].picture = pictureOf(noMoves()[i / 8][i % 8]);
    ASSERT_TRUE(writeSavedGame(game, store));
}

int recordsOf(const velmora::CSettingsStore& store, int score) {
    RecordsTable table;
    if (!velmora::readRecordsInfo(table, store)) return -1;
    int n = 0;
    for (int i = 0; i < table.count; ++i) n += table.entries[i].score == score;
    return n;
}

struct Sequence {
    const char* what;
    // Runs the write on a board (idle but for the game end) and the store.
    std::function<void(CGameBoard&, const velmora::CSettingsStore&)> write;
};

void PrintTo(const Sequence& s, std::ostream* out) { *out << s.what; }

const Sequence kSequences[] = {
    {"game_end",
     [](CGameBoard& b, const velmora::CSettingsStore&) {
         b.continueSavedGame();
         b.update(16.0f);  // no move is left: the game ends
     }},
    {"options",
     [](CGameBoard&, const velmora::CSettingsStore& s) {
         velmora::OptionsRecord o;
         o.musicVolume = 80;
         velmora::writeOptions(o, s);
     }},
    {"name",
     [](CGameBoard&, const velmora::CSettingsStore& s) { velmora::writePlayerName("Bo", s); }},
    {"records",
     [](CGameBoard&, const velmora::CSettingsStore& s) {
         RecordsTable t;
         t.loadRecords(s);
         t.insertRecord(5000, "Bo");
         t.saveRecords(s);
     }},
    {"saved_game",
     [](CGameBoard& b, const velmora::CSettingsStore&) {
         b.continueSavedGame();
         b.saveGame();  // the same game again: a whole write all the same
     }},
};

class WriteStopped : public BoardTest, public testing::WithParamInterface<Sequence> {
protected:
    // Runs the sequence with store step `stopAt` failing, or with the
    // process ending there; returns the steps it took.
    int run(TempStore& t, int stopAt, bool crash) {
        int seen = 0;
        t.store().setStepHook([&](StoreStep) {
            if (++seen != stopAt) return true;
            if (crash) _exit(0);
            return false;
        });
        CGameBoard b(&hooks, &t.store());
        GetParam().write(b, t.store());
        b.flushSaves();
        t.store().setStepHook(nullptr);
        return seen;
    }

    // One readable hive, and the values the game relies on still whole.
    void expectSound(TempStore& t) {
        struct stat info {};
        ASSERT_EQ(lstat(t.hive().c_str(), &info), 0) << "no settings file at all";
        ASSERT_TRUE(S_ISREG(info.st_mode));
        const velmora::HiveParse parsed = velmora::parseHive(t.readHive());
        ASSERT_TRUE(parsed.clean);
        velmora::OptionsRecord options;
        EXPECT_TRUE(velmora::readOptions(options, t.store()));
        char name[256] = {};
        velmora::readPlayerName(name, sizeof name, t.store());
        EXPECT_NE(name[0], '\0');
        const int recorded = recordsOf(t.store(), kFinalScore);
        ASSERT_GE(recorded, 0) << "the records are gone";
        const bool saved = savedGameStored(t.store());
        if (std::string(GetParam().what) == "game_end") {
            // Recorded and cleared together, or neither.
            EXPECT_EQ(recorded + saved, 1) << "recorded " << recorded << ", saved " << saved;
        } else {
            EXPECT_EQ(recorded, 0);
            EXPECT_TRUE(saved) << "the saved game was lost";
        }
    }
};

TEST_P(WriteStopped, AtEveryStepLeavesOneReadableFileAndNoGameLostOrTwice) {
    int steps = 0;
    {
        TempStore t;
        storeBefore(t.store());
        steps = run(t, 0, false);
        expectSound(t);
    }
    ASSERT_GE(steps, 3);
    for (int stopAt = 1; stopAt <= steps; ++stopAt) {
        for (const bool crash : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "step " << stopAt << (crash ? ", crash" : ", failure"));
            TempStore t;
            storeBefore(t.store());
            if (crash) {
                const pid_t child = fork();
                if (child == 0) {
                    run(t, stopAt, true);
                    _exit(1);  // never reached the step it should have died at
                }
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            } else {
                run(t, stopAt, false);
            }
            expectSound(t);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, WriteStopped, testing::ValuesIn(kSequences),
                         velmora::test::NamedByWhat());

}  // namespace
