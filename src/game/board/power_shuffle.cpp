// The Power game's search for a move and the shuffle of a board without one.
#include <utility>

#include "game/board/power_rules.h"
#include "game/board/random.h"

namespace power {

namespace {

// The run of `cell`'s kind through it, along one direction.
int runThrough(const PowerGrid& grid, int cell, int dRow, int dColumn) {
    const int kind = grid.at(cell).kind;
    if (kind == kNoKind) return 0;
    const int row = cell / grid.columns(), column = cell % grid.columns();
    int n = 1;
    for (int sign : {-1, 1}) {
        int r = row + sign * dRow, c = column + sign * dColumn;
        while (grid.contains(r, c) && grid.at(r, c).kind == kind) {
            ++n;
            r += sign * dRow;
            c += sign * dColumn;
        }
    }
    return n;
}

bool lineThrough(const PowerGrid& grid, int cell) {
    return runThrough(grid, cell, 0, 1) >= 3 || runThrough(grid, cell, 1, 0) >= 3;
}

// Would the food at `cell`, placed there, end a line of three with the two
// before it (left or above)? Cells after it are not placed yet.
bool endsLine(const PowerGrid& grid, int cell) {
    const int kind = grid.at(cell).kind;
    if (kind == kNoKind) return false;
    const int row = cell / grid.columns(), column = cell % grid.columns();
    const auto same = [&](int r, int c) {
        return grid.contains(r, c) && grid.at(r, c).kind == kind;
    };
    return (same(row, column - 1) && same(row, column - 2)) ||
           (same(row - 1, column) && same(row - 2, column));
}

int below(CRandom& random, int n) { return n <= 1 ? 0 : random.next() % n; }

// Places the foods cell by cell, each drawn from those left that end no line.
bool dealWithoutLines(PowerGrid& grid, std::vector<Food> foods, CRandom& random) {
    for (int cell = 0; cell < grid.cells(); ++cell) {
        const int left = static_cast<int>(foods.size());
        const int start = below(random, left);
        bool placed = false;
        for (int k = 0; k < left && !placed; ++k) {
            const int pick = (start + k) % left;
            grid.at(cell) = foods[pick];
            if (endsLine(grid, cell)) continue;
            std::swap(foods[pick], foods.back());
            foods.pop_back();
            placed = true;
        }
        if (!placed) return false;
    }
    return true;
}

}  // namespace

bool hasLine(const PowerGrid& grid) {
    for (int cell = 0; cell < grid.cells(); ++cell)
        if (lineThrough(grid, cell)) return true;
    return false;
}

bool hasMove(const PowerGrid& grid) {
    PowerGrid trial = grid;
    for (int cell = 0; cell < grid.cells(); ++cell) {
        const int row = cell / grid.columns(), column = cell % grid.columns();
        for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
            if (!grid.contains(row + dr, column + dc)) continue;
            const int other = (row + dr) * grid.columns() + column + dc;
            const Food& a = grid.at(cell);
            const Food& b = grid.at(other);
            if (a.special == kRainbow || b.special == kRainbow) return true;
            if (a.special != kPlain && b.special != kPlain) return true;
            std::swap(trial.at(cell), trial.at(other));
            const bool line = lineThrough(trial, cell) || lineThrough(trial, other);
            std::swap(trial.at(cell), trial.at(other));
            if (line) return true;
        }
    }
    return false;
}

bool shuffle(PowerGrid& grid, CRandom& random) {
    std::vector<Food> foods;
    for (int cell = 0; cell < grid.cells(); ++cell) foods.push_back(grid.at(cell));
    PowerGrid trial = grid;
    // Most deals of a board's foods work at the first try; a few hundred
    // tries fail only for foods that cannot be arranged at all.
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (!dealWithoutLines(trial, foods, random)) continue;
        if (hasLine(trial) || !hasMove(trial)) continue;
        grid = trial;
        return true;
    }
    return false;
}

}  // namespace power
