// The Power game on the board: its passes of lines and specials, its special
// swaps and moves, and the shuffle of a board without a move. The rules are
// power_rules.h's; this moves the pieces by their answers.
#include "game/board/game_board.h"
#include "game/board/random.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

bool isFood(int picture) {
    return picture >= CPiece::kFirstKind && picture < CPiece::kFirstKind + CPiece::kKinds;
}

}  // namespace

// Copies the 64 cells into a grid the Power rules can judge, so what they do to it leaves pieces_
// untouched. Each cell keeps its special even when its kind is left off. A rainbow is entered
// whether or not it rests, since its test comes before the one for movement.
power::PowerGrid CGameBoard::powerGrid(bool restingOnly) const {
    power::PowerGrid grid(kRows, kColumns);
    for (int i = 0; i < kRows * kColumns; ++i) {
        const CPiece& p = pieces_[i];
        power::Food& food = grid.at(i);
        food.special = static_cast<power::Special>(p.special);
        if (p.picture == pic::kRainbowFood) {
            food = {power::kNoKind, power::kRainbow};
        } else if (isFood(p.picture) &&
                   (!restingOnly || (rests(p, 1.1f) && p.state != CPiece::Swapping))) {
            food.kind = p.picture - CPiece::kFirstKind;
        }
    }
    return grid;
}

// The grid is taken once, before anything is eaten, and both the line search and the specials read
// that same picture of the board.
bool CGameBoard::eatPowerLines() {
    const power::PowerGrid grid = powerGrid(true);
    power::Pass pass = power::findLines(grid, powerSwapEnd_[0], powerSwapEnd_[1]);
    // The swap's two cells count for one look only. Left set, they would steer where a later pass
    // of the cascade puts its special.
    powerSwapEnd_[0] = powerSwapEnd_[1] = -1;
    if (pass.empty()) return false;
    power::setOffSpecials(grid, pass);
    eatPowerPass(pass);
    return true;
}

// Needs both selections set. Cells are numbered row * 8 + column, so row 2, column 3 is 19. The
// grid is taken with restingOnly off because the strict one drops the kind of a piece in the
// Swapping state.
bool CGameBoard::powerSwap() {
    const int a = second_.row * kColumns + second_.column;
    const int b = first_.row * kColumns + first_.column;
    const power::Pass pass = power::specialSwap(powerGrid(false), a, b);
    if (pass.empty()) return false;
    eatPowerPass(pass);
    hooks_->playSound(velmora::kSoundEat);
    // Levels count from 0, so the first level adds no points here, yet the call still marks the
    // game as worth saving.
    addScore(5 * game_.level);
    return true;
}

// Carries out one pass: positions are noted, new specials placed, foods eaten, and only then is
// the score raised and the hooks told. Each call lengthens the cascade, which eatLinedUpPieces
// sets back to 0 once the board rests without a line.
void CGameBoard::eatPowerPass(const power::Pass& pass) {
    ++cascade_;
    if (cascade_ > bestCascade_) bestCascade_ = cascade_;
    const auto middle = [&](int cell, float* x, float* y) {
        *x = static_cast<float>(pieces_[cell].homeX) + kCell / 2.0f;
        *y = static_cast<float>(pieces_[cell].homeY) + kCell / 2.0f;
    };
    // Where things happened, before eating moves the cells.
    float lineX = 0.0f, lineY = 0.0f;
    // Averages the centres of the eaten cells' homes, so the point lies amid the pass even if a
    // piece is slightly off its place.
    for (int cell : pass.eaten) {
        float x = 0.0f, y = 0.0f;
        middle(cell, &x, &y);
        lineX += x;
        lineY += y;
    }
    lineX /= static_cast<float>(pass.eaten.size());
    lineY /= static_cast<float>(pass.eaten.size());
    struct Shown {
        int special, bonus;
        float x, y;
    };
    std::vector<Shown> shown;
    for (const power::SetOff& s : pass.setOffs) {
        Shown one{s.special, s.bonus, 0.0f, 0.0f};
        middle(s.cell, &one.x, &one.y);
        shown.push_back(one);
    }
    // The new specials first: eating below them moves them down with their
    // column.
    for (const power::Made& made : pass.made) {
        CPiece& p = pieces_[made.cell];
        p.setPicture(made.food.special == power::kRainbow ? pic::kRainbowFood
                                                          : CPiece::kFirstKind + made.food.kind);
        p.special = static_cast<std::int8_t>(made.food.special);
    }
    // Top rows first: eating shifts only the cells above.
    for (int cell : pass.eaten) eatPiece(cell / kColumns, cell % kColumns);
    for (const Shown& s : shown) addScore(s.bonus);
    // The bonuses are already in the score when this is called. Three foods on level 2 report 5 *
    // 3 + 5 * 2 = 25.
    hooks_->lineEaten(5 * static_cast<int>(pass.eaten.size()) + 5 * game_.level, lineX, lineY,
                      cascade_);
    for (const Shown& s : shown) hooks_->specialSetOff(s.special, s.bonus, s.x, s.y);
}

// Only inserts into movable_, so it has to follow findMoves, as it does in countMoves and
// shuffleBoard.
void CGameBoard::addPowerMoves() {
    const power::PowerGrid grid = powerGrid(false);
    for (int cell = 0; cell < kRows * kColumns; ++cell) {
        const int row = cell / kColumns, column = cell % kColumns;
        // Looking only right and down meets each neighbouring pair once. Cell 7 ends its row and
        // gives only 15; cell 63 gives none.
        for (int other :
             {column + 1 < kColumns ? cell + 1 : -1, row + 1 < kRows ? cell + kColumns : -1}) {
            if (other < 0) continue;
            const power::Food& a = grid.at(cell);
            const power::Food& b = grid.at(other);
            // A rainbow makes a move with whatever lies beside it, but another special needs a
            // second special as its neighbour.
            if (a.special == power::kRainbow || b.special == power::kRainbow ||
                (a.special != power::kPlain && b.special != power::kPlain)) {
                movable_.insert(cell);
                movable_.insert(other);
            }
        }
    }
}

void CGameBoard::shuffleBoard() {
    // Kinds are wanted for moving pieces too, because the pictures below are rebuilt from this
    // grid.
    power::PowerGrid grid = powerGrid(false);
    // On failure the board's own pieces are still as they were, as only the grid was handed over.
    if (!power::shuffle(grid, *random_)) {
        // Foods no arrangement can save: the game ends as the others do.
        endGame(velmora::kNoMovesSlot);
        return;
    }
    for (int i = 0; i < kRows * kColumns; ++i) {
        const power::Food& food = grid.at(i);
        CPiece& p = pieces_[i];
        p.setPicture(food.special == power::kRainbow ? pic::kRainbowFood
                                                     : CPiece::kFirstKind + food.kind);
        p.special = static_cast<std::int8_t>(food.special);
        p.setState(CPiece::Normal);
    }
    // The selected food may now lie in another cell, so the selection is dropped.
    first_.clear();
    // The known moves belong to the old arrangement; findMoves has to search again before the
    // Power moves are added.
    movesKnown_ = false;
    findMoves();
    addPowerMoves();
    startBanner(pic::kShuffleBanner, 0, 800.0f);
    // Asks for an autosave of the new arrangement. progressMade_ is left alone, so a game without
    // progress is still not recorded.
    progressUnsaved_ = true;
}
