// The Power game's rules on a grid of foods: which lines make which special
// food, what a special eats when it goes off (and the specials that sets off
// in turn), the swaps a special allows, the search for a move, the shuffle of
// a board with none, and the points. Plain values, no board, no drawing: the
// board asks these and moves its pieces by the answer.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class CRandom;

namespace power {

enum Special : std::int8_t {
    kPlain = 0,
    kStripedRow = 1,     // eats its whole row
    kStripedColumn = 2,  // eats its whole column
    kRainbow = 3,        // no kind: eats every food of the kind it is swapped with
    kBurst = 4,          // eats its 3x3 square
};

// A rainbow food belongs to no kind, so it is never part of a line.
constexpr int kNoKind = -1;

struct Food {
    int kind = kNoKind;
    Special special = kPlain;
    bool operator==(const Food&) const = default;
};

class PowerGrid {
public:
    PowerGrid(int rows, int columns) : rows_(rows), columns_(columns), foods_(rows * columns) {}
    // Rows of kind letters ('a' is kind 0, '*' a rainbow), as tests write them.
    static PowerGrid fromRows(const std::vector<const char*>& rows);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int cells() const { return rows_ * columns_; }
    bool contains(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    Food& at(int cell) { return foods_[cell]; }
    const Food& at(int cell) const { return foods_[cell]; }
    Food& at(int row, int column) { return foods_[row * columns_ + column]; }
    const Food& at(int row, int column) const { return foods_[row * columns_ + column]; }
    bool operator==(const PowerGrid&) const = default;

private:
    int rows_;
    int columns_;
    std::vector<Food> foods_;
};

// A special food a group of lines leaves behind.
struct Made {
    int cell = -1;
    Food food;
};

// A special that went off, where, and the bonus it earned.
struct SetOff {
    int cell = -1;
    Special special = kPlain;
    int bonus = 0;
};

// One pass of eating: every cell eaten (the lines, and what the specials in
// them ate), the specials set off in the order they went, and the specials
// the lines made (their cells are not eaten: the new food takes their place).
struct Pass {
    std::set<int> eaten;
    std::vector<SetOff> setOffs;
    std::vector<Made> made;
    bool empty() const { return eaten.empty(); }
};

// The lines of three or more on the grid and the special each group of them
// makes. `swapped` are the two cells of the move that made them (-1 for a
// cascade): a special is made where the swap ended, else in the group's middle.
Pass findLines(const PowerGrid& grid, int swappedA = -1, int swappedB = -1);

// Sets off every special among `pass.eaten`, and the specials those eat, in
// turn, adding what they eat. A rainbow set off this way eats the kind the
// grid holds most of.
void setOffSpecials(const PowerGrid& grid, Pass& pass);

// The swap of `a` and `b` (neighbours, already exchanged on `grid`) when
// it needs no line: a rainbow with any food, or two specials together.
// Returns an empty pass for any other swap.
Pass specialSwap(const PowerGrid& grid, int a, int b);

// True when some swap of neighbours makes a line or is a special swap.
bool hasMove(const PowerGrid& grid);
// True when the grid holds a line of three.
bool hasLine(const PowerGrid& grid);

// Rearranges the foods (specials stay with their food) into a grid with no
// line and at least one move. Returns false, leaving the grid as it was,
// when no such arrangement of these foods was found.
bool shuffle(PowerGrid& grid, CRandom& random);

// Points: each eaten food earns 5 and the pass 5 per level, as in the other
// games, and each special set off its bonus (as `pass.setOffs` holds it).
int bonusOf(Special special);
int points(const Pass& pass, int level);

}  // namespace power
