// The saved game written and read back: whatever the write accepts comes
// back exactly, and whatever the read would refuse or change the write
// refuses, over random games at and beyond every limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "persistence/temp_store.h"

namespace {

// Draws random saved games from a fixed seed, mostly within range, and uses the trip through
// encodeSavedGame and decodeSavedGame as the yardstick. The first test holds storableSavedGame to
// that yardstick in memory alone. The second holds writeSavedGame to it through a real store,
// carrying the last accepted game along so that a refused write can be shown to leave it in place.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class RandomGames {
public:
    explicit RandomGames(unsigned seed) : random_(seed) {}

    SavedGame next() {
        SavedGame g;
        // Mostly valid, so that one field at a time is tried beyond its limit.
        for (SavedGame::Cell& cell : g.cells) {
            cell.picture = 119 + int(random_() % 12);
            cell.revealed = random_() % 2;
        }
        // Spoils at most one cell. The list holds both ends of the usual 119 to 130 and the
        // neighbours just outside, 118 and 131.
        if (rare()) g.cells[random_() % 64].picture = pick({118, 119, 130, 131, 0, -119, kMax});
        g.mode = rare() ? pick({-1, 3, kMin, kMax}) : int(random_() % 3);
        g.state = rare() ? pick({-1, 3, 4, kMax}) : int(random_() % 3);
        g.level = rare() ? pick({-1, 0, 29, 30, kMaxSavedLevel, kMaxSavedLevel + 1, kMin})
                         : int(random_() % 60);
        g.score = rare() ? pick({-1, 0, kMaxScore - 1, kMaxScore, kMin}) : int(random_() % 1000000);
        // The level must be drawn before this, since the goal follows from it. A level out of
        // range never reaches goalOf and takes 50000 instead.
        const std::int32_t goal =
            (g.level >= 0 && g.level <= kMaxSavedLevel) ? CGameBoard::goalOf(g.level) : 50000;
        // The usual draw covers -goal to goal with both ends: for 50000, a remainder of 0 to
        // 100000 less 50000. The rare values step one beyond each end.
        g.timeBar = rare() ? pick({goal, goal + 1, -goal, -goal - 1, kMin, kMax, 0})
                           : int(random_() % (2u * goal + 1)) - goal;
        constexpr float inf = std::numeric_limits<float>::infinity();
        g.hintCooldown =
            rare() ? pickFloat({std::nanf(""), inf, -inf, -0.0f, 3.4e38f, 1e-45f, -10000.0f})
                   : float(random_() % 20000) - 5000.0f;
        return g;
    }

private:
    // True about once in 24 draws. With seven such draws a game, some 74 in 100 games get no rare
    // value at all.
    bool rare() { return random_() % 24 == 0; }
    std::int32_t pick(std::initializer_list<std::int32_t> values) {
        return values.begin()[random_() % values.size()];
    }
    float pickFloat(std::initializer_list<float> values) {
        return values.begin()[random_() % values.size()];
    }

    std::mt19937 random_;
};

bool same(const SavedGame& a, const SavedGame& b) {
    for (int i = 0; i < 64; ++i) {
        if (a.cells[i].picture != b.cells[i].picture || a.cells[i].revealed != b.cells[i].revealed)
            return false;
    }
    // The cooldown is compared by its bits: == would call a NaN different from itself, and would
    // miss -0.0 coming back as 0.0.
    return a.mode == b.mode && a.state == b.state && a.score == b.score && a.timeBar == b.timeBar &&
           a.level == b.level && std::memcmp(&a.hintCooldown, &b.hintCooldown, sizeof(float)) == 0;
}

// Whether the reader gives `g` back exactly from its stored bytes.
bool readsBackExactly(const SavedGame& g) {
    std::uint8_t bytes[kSavedGameSize];
    encodeSavedGame(g, bytes);
    SavedGame back;
    return decodeSavedGame(bytes, sizeof bytes, back) && same(back, g);
}

TEST(SavedGameStorage, StorableExactlyWhenItReadsBackUnchanged) {
    RandomGames games(20240611);
    int storable = 0;
    for (int i = 0; i < 50000; ++i) {
        const SavedGame g = games.next();
        // Equality tests both directions: refusing a game that would survive the trip fails just
        // as accepting one that would not.
        ASSERT_EQ(storableSavedGame(g), readsBackExactly(g)) << "game " << i;
        storable += storableSavedGame(g);
    }
    // Both sides are well tried.
    EXPECT_GT(storable, 10000);
    EXPECT_LT(storable, 45000);
}

TEST(SavedGameStorage, WhatTheStoreAcceptsComesBackAndNothingElseIsWritten) {
    TempStore t;
    RandomGames games(7);
    SavedGame stored = games.next();
    // The starting game must be accepted, or the first reads in the loop would find nothing if the
    // first random games are refused.
    stored.mode = stored.state = stored.level = stored.score = stored.timeBar = 0;
    stored.hintCooldown = 0.0f;
    for (SavedGame::Cell& cell : stored.cells) cell.picture = 119;
    ASSERT_TRUE(writeSavedGame(stored, t.store()));
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const SavedGame g = games.next();
        const bool written = writeSavedGame(g, t.store());
        EXPECT_EQ(written, readsBackExactly(g));
        if (written)
            stored = g;
        else
            ++refused;
        SavedGame back;
        ASSERT_TRUE(readSavedGame(back, t.store()));
        EXPECT_TRUE(same(back, stored));
    }
    EXPECT_GT(refused, 20);
    // Accepted writes, the starting one included, must add nothing to the count.
    EXPECT_EQ(t.store().writeFailures(), static_cast<unsigned>(refused));
}

}  // namespace
