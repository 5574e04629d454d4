// A board to start a test from: its pieces as letters and the game's
// numbers by name, so that no call can mix up a level with a score.
#pragma once

#include <string>
#include <vector>

#include "game/board/piece.h"
#include "game/board/saved_game.h"

// Eight rows of eight letters, 'a' for kind 0 (picture 119) to 'l' for 11;
// an upper-case letter is the same kind hidden.
using Layout = std::vector<std::string>;

inline int pictureOf(char letter) {
    return CPiece::kFirstKind + (letter >= 'a' ? letter - 'a' : letter - 'A');
}

// No two neighbours alike and no three cells in a row or column with two of
// a kind: no line and no move anywhere.
inline Layout noMoves() {
    Layout rows;
    for (int r = 0; r < 8; ++r) {
        std::string row;
        for (int c = 0; c < 8; ++c) row += static_cast<char>('a' + (r * 3 + c) % 7);
        rows.push_back(row);
    }
    return rows;
}

struct DealtBoard {
    Layout layout;
    int mode = 0;
    int level = 0;
    int score = 10;
    int timeBar = 0;
    int state = 0;  // 0 playing; 1 or 2: saved while a level started or ended
};

// The saved game that resumes as `board`.
inline SavedGame savedGameOf(const DealtBoard& board) {
    SavedGame g;
    for (int i = 0; i < 64; ++i) {
        const char letter = board.layout[i / 8][i % 8];
        g.cells[i].picture = pictureOf(letter);
        g.cells[i].revealed = letter >= 'a';
    }
    g.mode = board.mode;
    g.level = board.level;
    g.score = board.score;
    g.timeBar = board.timeBar;
    g.state = board.state;
    return g;
}
