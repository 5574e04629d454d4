// A board on a headless platform with a fixed calendar time, a store in a
// temporary folder, and hooks that record what the board asks for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/headless/headless_platform.h"
#include "framework/platform/platform.h"
#include "game/board/effects.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "persistence/temp_store.h"
#include "support/dealt_board.h"

class RecordingHooks : public CBoardHooks {
public:
    bool isDialogOpen() const override { return dialogOpen; }
    void openDialog(velmora::DialogSlot slot) override {
        dialogs.push_back(slot);
        dialogOpen = slot >= 0;
    }
    void playSound(velmora::SoundSlot slot) override { sounds.push_back(slot); }
    void placeEmitter(const EmitterParams& p) override { emitters.push_back(p); }
    void lineEaten(int points, float x, float y, int cascade) override {
        lines.push_back({points, x, y, cascade});
    }
    void specialSetOff(int special, int bonus, float x, float y) override {
        setOffs.push_back({special, bonus, x, y});
    }

    bool dialogOpen = false;
    std::vector<int> dialogs;
    std::vector<int> sounds;
    std::vector<EmitterParams> emitters;
    struct Line {
        int points;
        float x, y;
        int cascade;
    };
    std::vector<Line> lines;
    struct SetOff {
        int special, bonus;
        float x, y;
    };
    std::vector<SetOff> setOffs;
};

// One move only: (3, 2) up to (2, 2) lines up row 2's first three.
inline Layout oneMove() {
    Layout rows = noMoves();
    rows[2][0] = rows[2][1] = rows[3][2] = 'h';
    return rows;
}

class BoardTest : public testing::Test {
protected:
    void SetUp() override {
        platform.setCalendarTime(1700000000);
        qf::platform::setCurrent(&platform);
    }
    void TearDown() override { qf::platform::setCurrent(nullptr); }

    // A settled game in play with exactly this board, as a restore makes it.
    void resume(const DealtBoard& dealt) {
        // The store is written behind the board's back: its own saves first.
        board.flushSaves();
        ASSERT_TRUE(writeSavedGame(savedGameOf(dealt), temp.store()));
        board.continueSavedGame();
        ASSERT_EQ(board.state(), PlayState::Playing);
    }

    void frames(int n, float t = 16.0f) {
        for (int i = 0; i < n; ++i) board.update(t);
    }

    std::string pictures(int row) const {
        std::string out;
        for (int c = 0; c < 8; ++c)
            out += static_cast<char>('a' + board.piece(row, c).picture - 119);
        return out;
    }

    // Presses the middle of a cell.
    void press(int row, int column) {
        board.click(CGameBoard::kLeft + 54 * column + 27, CGameBoard::kTop + 54 * row + 27);
    }

    qf::platform::HeadlessPlatform platform;
    TempStore temp;
    RecordingHooks hooks;
    CGameBoard board{&hooks, &temp.store()};
};
