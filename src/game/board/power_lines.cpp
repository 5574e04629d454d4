// The Power game's lines, the specials they make, what specials eat when
// they go off, and the points of a pass.
#include <algorithm>
#include <numeric>
#include <string>

#include "game/board/power_rules.h"

namespace power {

// The first row sets the width. A shorter row leaves its remaining cells at the default, no kind
// and plain, and a longer one is cut at that width.
PowerGrid PowerGrid::fromRows(const std::vector<const char*>& rows) {
    const int columns =
        rows.empty() ? 0 : static_cast<int>(std::char_traits<char>::length(rows[0]));
    PowerGrid grid(static_cast<int>(rows.size()), columns);
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < columns && rows[r][c] != '\0'; ++c) {
            const char letter = rows[r][c];
            if (letter == '*')
                grid.at(r, c) = {kNoKind, kRainbow};
            else
                grid.at(r, c).kind = letter - 'a';
        }
    }
    return grid;
}

namespace {

struct Run {
    std::vector<int> cells;
    bool horizontal = true;
};

// Runs of three or more of one kind, across then down.
std::vector<Run> runsOf(const PowerGrid& grid) {
    std::vector<Run> runs;
    const auto scan = [&](int lines, int length, bool horizontal) {
        for (int line = 0; line < lines; ++line) {
            int start = 0;
            while (start < length) {
                const auto cellAt = [&](int i) {
                    return horizontal ? line * grid.columns() + i : i * grid.columns() + line;
                };
                const int kind = grid.at(cellAt(start)).kind;
                // A cell without a kind stops the growth at once, so it is stepped over alone. In
                // "aaab" end stops at 3, the run of cells 0 to 2 is kept, and the scan resumes at
                // the b.
                int end = start + 1;
                while (end < length && kind != kNoKind && grid.at(cellAt(end)).kind == kind) ++end;
                if (kind != kNoKind && end - start >= 3) {
                    Run run;
                    run.horizontal = horizontal;
                    for (int i = start; i < end; ++i) run.cells.push_back(cellAt(i));
                    runs.push_back(run);
                }
                start = end;
            }
        }
    };
    scan(grid.rows(), grid.columns(), true);
    scan(grid.columns(), grid.rows(), false);
    return runs;
}

bool shareCell(const Run& a, const Run& b) {
    for (int cell : a.cells)
        if (std::find(b.cells.begin(), b.cells.end(), cell) != b.cells.end()) return true;
    return false;
}

// The special a group of joined runs makes, and where, or none.
void makeSpecial(const PowerGrid& grid, const std::vector<const Run*>& group,
                 const std::set<int>& cells, int swappedA, int swappedB, Pass& pass) {
    const Run* longest = group.front();
    bool across = false, down = false;
    for (const Run* run : group) {
        if (run->cells.size() > longest->cells.size()) longest = run;
        (run->horizontal ? across : down) = true;
    }
    const int kind = grid.at(longest->cells.front()).kind;
    Food food{kind, kPlain};
    // The order of the tests ranks the specials: five in a row beats a crossing, and a crossing
    // beats four in a row. Two runs of three sharing a cell hold five cells, so they already make
    // a burst, while a lone run of three makes nothing.
    if (longest->cells.size() >= 5) {
        food = {kNoKind, kRainbow};
    } else if (across && down && cells.size() >= 5) {
        food.special = kBurst;
    } else if (longest->cells.size() == 4) {
        food.special = longest->horizontal ? kStripedRow : kStripedColumn;
    } else {
        return;
    }
    int where = longest->cells[longest->cells.size() / 2];
    if (food.special == kBurst) {
        // The corner or the crossing: the cell both directions share.
        for (const Run* a : group)
            for (const Run* b : group)
                if (a->horizontal && !b->horizontal)
                    for (int cell : a->cells)
                        if (std::find(b->cells.begin(), b->cells.end(), cell) != b->cells.end())
                            where = cell;
    }
    // A cascade passes -1, which is in no group, so the middle or the crossing stands. When both
    // swapped cells lie in the group, A wins because it is tested last.
    if (cells.count(swappedB) != 0) where = swappedB;
    if (cells.count(swappedA) != 0) where = swappedA;
    pass.made.push_back({where, food});
}

// What `special` at `cell` eats, itself included.
std::vector<int> areaOf(const PowerGrid& grid, int cell, Special special) {
    // On an 8-column grid cell 19 is row 2, column 3: a striped row there eats 16 to 23, a striped
    // column 3, 11, 19 and so on down.
    const int row = cell / grid.columns(), column = cell % grid.columns();
    std::vector<int> area;
    switch (special) {
        case kStripedRow:
            for (int c = 0; c < grid.columns(); ++c) area.push_back(row * grid.columns() + c);
            break;
        case kStripedColumn:
            for (int r = 0; r < grid.rows(); ++r) area.push_back(r * grid.columns() + column);
            break;
        case kBurst:
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = column - 1; c <= column + 1; ++c)
                    if (grid.contains(r, c)) area.push_back(r * grid.columns() + c);
            break;
        case kRainbow: {
            // Set off by another special, a rainbow takes the kind most present.
            std::vector<int> counts;
            for (int i = 0; i < grid.cells(); ++i) {
                const int kind = grid.at(i).kind;
                if (kind == kNoKind) continue;
                if (kind >= static_cast<int>(counts.size())) counts.resize(kind + 1, 0);
                ++counts[kind];
            }
            // On equal counts max_element returns the first, so the lowest kind wins.
            const int most = counts.empty()
                                 ? kNoKind
                                 : static_cast<int>(std::max_element(counts.begin(), counts.end()) -
                                                    counts.begin());
            // The rainbow has no kind and would not match in the loop below, so it is added by
            // itself.
            area.push_back(cell);
            for (int i = 0; i < grid.cells(); ++i)
                if (most != kNoKind && grid.at(i).kind == most) area.push_back(i);
            break;
        }
        case kPlain:
            area.push_back(cell);
            break;
    }
    return area;
}

// Sets off the specials in `pass.eaten` not yet in `done`, and those they eat.
void chain(const PowerGrid& grid, Pass& pass, std::set<int>& done) {
    // A breadth-first walk: done admits each special once, which gives one set-off and one bonus
    // apiece and ends the loop even when two specials eat each other. A caller puts into done
    // those it has already set off.
    std::vector<int> queue;
    for (int cell : pass.eaten)
        if (grid.at(cell).special != kPlain && done.insert(cell).second) queue.push_back(cell);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int cell = queue[i];
        const Special special = grid.at(cell).special;
        pass.setOffs.push_back({cell, special, bonusOf(special)});
        for (int eaten : areaOf(grid, cell, special)) {
            pass.eaten.insert(eaten);
            if (grid.at(eaten).special != kPlain && done.insert(eaten).second)
                queue.push_back(eaten);
        }
    }
}

// The new specials take their cells' places instead of being eaten.
void keepMade(Pass& pass) {
    // Has to follow chain, which could put a made cell back into eaten. In this order a special
    // already standing on that cell still goes off before the new one takes its place.
    for (const Made& made : pass.made) pass.eaten.erase(made.cell);
}

}  // namespace

// Only finds and groups: made cells are still in eaten, and no special goes off until
// setOffSpecials gets the pass.
Pass findLines(const PowerGrid& grid, int swappedA, int swappedB) {
    Pass pass;
    const std::vector<Run> runs = runsOf(grid);
    // Runs that share a cell make one group (an L, a T, a cross).
    std::vector<int> group(runs.size());
    std::iota(group.begin(), group.end(), 0);
    // Union-find lookup that shortens the path as it climbs; a group's root is the run whose entry
    // is its own index.
    const auto root = [&](int i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    // Two runs in the same direction need no test: each extends as far as its kind does, so they
    // cannot share a cell.
    for (std::size_t a = 0; a < runs.size(); ++a)
        for (std::size_t b = a + 1; b < runs.size(); ++b)
            if (runs[a].horizontal != runs[b].horizontal && shareCell(runs[a], runs[b]))
                group[root(static_cast<int>(b))] = root(static_cast<int>(a));
    for (std::size_t g = 0; g < runs.size(); ++g) {
        // Handles each group once, at its root, gathering the members in run order. The set counts
        // a shared cell once.
        if (root(static_cast<int>(g)) != static_cast<int>(g)) continue;
        std::vector<const Run*> members;
        std::set<int> cells;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (root(static_cast<int>(i)) != static_cast<int>(g)) continue;
            members.push_back(&runs[i]);
            cells.insert(runs[i].cells.begin(), runs[i].cells.end());
        }
        pass.eaten.insert(cells.begin(), cells.end());
        makeSpecial(grid, members, cells, swappedA, swappedB, pass);
    }
    return pass;
}

void setOffSpecials(const PowerGrid& grid, Pass& pass) {
    std::set<int> done;
    chain(grid, pass, done);
    keepMade(pass);
}

Pass specialSwap(const PowerGrid& grid, int a, int b) {
    Pass pass;
    const Food& fa = grid.at(a);
    const Food& fb = grid.at(b);
    std::set<int> done;
    if (fa.special == kRainbow || fb.special == kRainbow) {
        const int rainbow = fa.special == kRainbow ? a : b;
        const int other = rainbow == a ? b : a;
        const int kind = grid.at(other).kind;
        // Marked done before chain runs, or chain would set the rainbow off again on the commonest
        // kind as well as the one it was swapped with.
        done.insert(rainbow);
        pass.setOffs.push_back({rainbow, kRainbow, bonusOf(kRainbow)});
        pass.eaten.insert(rainbow);
        if (grid.at(other).special == kRainbow) {
            // Two rainbows eat the whole board.
            done.insert(other);
            pass.setOffs.push_back({other, kRainbow, bonusOf(kRainbow)});
            for (int i = 0; i < grid.cells(); ++i) pass.eaten.insert(i);
        } else {
            // Specials of that kind are eaten as well, and chain below sets them off.
            for (int i = 0; i < grid.cells(); ++i)
                if (grid.at(i).kind == kind) pass.eaten.insert(i);
        }
    } else if (fa.special != kPlain && fb.special != kPlain) {
        // Neither is put into done, so chain sets both off, the lower cell first.
        pass.eaten = {a, b};
    } else {
        return pass;
    }
    chain(grid, pass, done);
    return pass;
}

int bonusOf(Special special) {
    switch (special) {
        case kStripedRow:
        case kStripedColumn:
            return 60;
        case kBurst:
            return 80;
        case kRainbow:
            return 120;
        case kPlain:
            break;
    }
    return 0;
}

// Three plain foods at level 2 give 15 + 10 = 25; eight foods with one striped set off at level 0
// give 40 + 60 = 100. An empty pass earns nothing, not even the level's part. After setOffSpecials
// a made cell is out of eaten and earns no 5.
int points(const Pass& pass, int level) {
    if (pass.empty()) return 0;
    int total = 5 * static_cast<int>(pass.eaten.size()) + 5 * level;
    for (const SetOff& setOff : pass.setOffs) total += setOff.bonus;
    return total;
}

}  // namespace power
