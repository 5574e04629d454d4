// The Power game's rules on small boards: the specials lines make, what each
// special eats alone, in pairs and in chains, the search for a move, the
// shuffle and the points.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/board/power_rules.h"
#include "game/board/random.h"

using namespace power;

namespace {

// Draws boards as rows of letters, runs the rules on them and compares the resulting Pass with
// sets of cells worked out here. A cell is numbered row by row, so (1, 2) on a board five wide is
// 7; 'a' is kind 0 and '*' a rainbow without a kind. A Pass starts in findLines, which needs
// setOffSpecials after it to add what the specials in the line eat, or in specialSwap, which
// yields the whole result at once. Later tests check the search for moves, the shuffle and the
// points. The helpers below build the expected areas independently of the rules under test.
int cellOf(const PowerGrid& grid, int row, int column) { return row * grid.columns() + column; }

std::set<int> rowCells(const PowerGrid& grid, int row) {
    std::set<int> cells;
    for (int c = 0; c < grid.columns(); ++c) cells.insert(cellOf(grid, row, c));
    return cells;
}

std::set<int> columnCells(const PowerGrid& grid, int column) {
    std::set<int> cells;
    for (int r = 0; r < grid.rows(); ++r) cells.insert(cellOf(grid, r, column));
    return cells;
}

// Rainbows hold kNoKind, so they are not gathered with the foods of a letter.
std::set<int> kindCells(const PowerGrid& grid, int kind) {
    std::set<int> cells;
    for (int i = 0; i < grid.cells(); ++i)
        if (grid.at(i).kind == kind) cells.insert(i);
    return cells;
}

// Cells outside the board are skipped: a square has nine cells in the middle, six at an edge and
// four in a corner.
std::set<int> square(const PowerGrid& grid, int row, int column) {
    std::set<int> cells;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c)
            if (grid.contains(r, c)) cells.insert(cellOf(grid, r, c));
    return cells;
}

// Keeps the order in which the specials went off and any repeats, so a comparison with a list also
// shows a special that went off twice.
std::vector<Special> setOffKinds(const Pass& pass) {
    std::vector<Special> kinds;
    for (const SetOff& s : pass.setOffs) kinds.push_back(s.special);
    return kinds;
}

}  // namespace

// --- the lines and what they make ------------------------------------------

struct LineCase {
    const char* name;
    std::vector<const char*> rows;
    int swapped;  // the cell where the swap ended, -1 for a cascade
    int eaten;
    Special made;
    int madeAt;  // -1: nothing made
};

class LinesMake : public testing::TestWithParam<LineCase> {};

TEST_P(LinesMake, TheSpecialOfTheLineWhereTheSwapEnded) {
    const LineCase& c = GetParam();
    const PowerGrid grid = PowerGrid::fromRows(c.rows);
    const Pass pass = findLines(grid, c.swapped);
    // The cell where a special is made still counts as eaten at this stage: four in a row gives 4.
    // It is setOffSpecials that takes it out.
    EXPECT_EQ(static_cast<int>(pass.eaten.size()), c.eaten);
    if (c.madeAt < 0) {
        EXPECT_TRUE(pass.made.empty());
        // Nothing was made, so the checks below would index an empty list.
        return;
    }
    ASSERT_EQ(pass.made.size(), 1u);
    EXPECT_EQ(pass.made[0].cell, c.madeAt);
    EXPECT_EQ(pass.made[0].food.special, c.made);
    // A new special keeps the kind of its line, here 'a' or 0, while a rainbow has none.
    EXPECT_EQ(pass.made[0].food.kind, c.made == kRainbow ? kNoKind : 0);
}

// With a swap, the special appears where the swap ended. In a cascade (-1) the rules choose: cell
// 2 for four across cells 0 to 3, and the cell shared by both arms for an ell (6) or a tee (1).
// Two separate threes eat six foods yet make nothing, so it is the shape of a line that counts and
// not the total.
INSTANTIATE_TEST_SUITE_P(
    Power, LinesMake,
    testing::Values(LineCase{"three", {"aaab", "bcdc", "cdcd"}, 1, 3, kPlain, -1},
                    LineCase{"fourAcross", {"aaaab", "bcdcd", "cdcdc"}, 0, 4, kStripedRow, 0},
                    LineCase{
                        "fourAcrossCascade", {"aaaab", "bcdcd", "cdcdc"}, -1, 4, kStripedRow, 2},
                    LineCase{"fourDown", {"ab", "ac", "ab", "ac", "bd"}, 6, 4, kStripedColumn, 6},
                    LineCase{"five", {"aaaaa", "bcdcd", "cdcdc"}, 3, 5, kRainbow, 3},
                    LineCase{"ell", {"abc", "abd", "aaa"}, 8, 5, kBurst, 8},
                    LineCase{"ellCascade", {"abc", "abd", "aaa"}, -1, 5, kBurst, 6},
                    LineCase{"tee", {"aaa", "bac", "cad"}, -1, 5, kBurst, 1},
                    LineCase{"twoThrees", {"aaab", "bcdc", "bbbd"}, 1, 6, kPlain, -1}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// --- each special going off alone -------------------------------------------

struct AloneCase {
    const char* name;
    Special special;
    int row, column;  // where the special sits, in a line of three across row 0
};

class SpecialAlone : public testing::TestWithParam<AloneCase> {};

// The line of three makes no special, so no cell is spared. The letter 'a' occurs nowhere but in
// that line, and the one special on the board is the one under test, so its area is all that can
// be added.
TEST_P(SpecialAlone, EatsItsAreaWithTheLine) {
    const AloneCase& c = GetParam();
    PowerGrid grid = PowerGrid::fromRows({"aaabc", "bcdcd", "cdbdb", "dbcbc", "bcdcd"});
    grid.at(c.row, c.column).special = c.special;
    Pass pass = findLines(grid);
    setOffSpecials(grid, pass);

    // The three cells of the line are eaten in any case. A burst in the corner adds {0, 1, 5, 6},
    // giving {0, 1, 2, 5, 6}; a striped column at (0, 1) adds 6, 11, 16 and 21.
    std::set<int> expected = {0, 1, 2};
    const std::set<int> area = c.special == kStripedRow      ? rowCells(grid, c.row)
                               : c.special == kStripedColumn ? columnCells(grid, c.column)
                                                             : square(grid, c.row, c.column);
    expected.insert(area.begin(), area.end());
    EXPECT_EQ(pass.eaten, expected);
    EXPECT_EQ(setOffKinds(pass), std::vector<Special>{c.special});
    EXPECT_EQ(pass.setOffs[0].cell, cellOf(grid, c.row, c.column));
}

INSTANTIATE_TEST_SUITE_P(Power, SpecialAlone,
                         testing::Values(AloneCase{"stripedRow", kStripedRow, 0, 1},
                                         AloneCase{"stripedColumn", kStripedColumn, 0, 1},
                                         AloneCase{"burstInCorner", kBurst, 0, 0},
                                         AloneCase{"burstAtEdge", kBurst, 0, 1}),
                         [](const testing::TestParamInfo<AloneCase>& info) {
                             return std::string(info.param.name);
                         });

// The line covers cells 0 to 3 and the swap ended at 3, where an old striped column sits. The old
// one still goes off and eats 8 and 13 below it, but 3 itself drops out of the eaten cells, since
// the new special stands there.
TEST(PowerSpecials, ANewSpecialIsNotEatenByTheLineThatMadeIt) {
    PowerGrid grid = PowerGrid::fromRows({"aaaab", "bcdcd", "cdcdc"});
    grid.at(0, 3).special = kStripedColumn;  // goes off; the new one takes its cell
    Pass pass = findLines(grid, 3);
    setOffSpecials(grid, pass);
    ASSERT_EQ(pass.made.size(), 1u);
    EXPECT_EQ(pass.made[0].cell, 3);
    EXPECT_EQ(pass.eaten, (std::set<int>{0, 1, 2, 8, 13}));
    EXPECT_EQ(setOffKinds(pass), std::vector<Special>{kStripedColumn});
}

// --- swaps: a rainbow with anything, two specials together ------------------

struct PairCase {
    const char* name;
    Special a, b;  // at (1, 1) and (1, 2) after the swap
};

class SpecialPair : public testing::TestWithParam<PairCase> {};

TEST_P(SpecialPair, BothGoOffAndEatWhatEachWouldEat) {
    const PairCase& c = GetParam();
    // Kinds chosen so that no line stands: only the swap sets anything off.
    PowerGrid grid = PowerGrid::fromRows({"abcde", "cdaec", "eabcd", "bcdea", "deabc"});
    const int a = cellOf(grid, 1, 1), b = cellOf(grid, 1, 2);
    for (const auto& [cell, special] : {std::pair{a, c.a}, std::pair{b, c.b}}) {
        grid.at(cell).special = special;
        // A rainbow must lose the letter it was drawn with, or it could be counted among the foods
        // of that kind.
        if (special == kRainbow) grid.at(cell).kind = kNoKind;
    }
    ASSERT_FALSE(hasLine(grid));
    // The grid is already in its state after the swap; the two cells tell the rules which foods
    // were exchanged.
    const Pass pass = specialSwap(grid, a, b);

    std::set<int> expected;
    const auto add = [&](const std::set<int>& cells) {
        expected.insert(cells.begin(), cells.end());
    };
    // A plain food or a rainbow adds just its own cell here; what a rainbow eats by kind is added
    // separately below.
    const auto areaOf = [&](Special special, int cell) {
        const int row = cell / grid.columns(), column = cell % grid.columns();
        if (special == kStripedRow) return rowCells(grid, row);
        if (special == kStripedColumn) return columnCells(grid, column);
        if (special == kBurst) return square(grid, row, column);
        return std::set<int>{cell};
    };
    // Two rainbows clear the board. One rainbow eats itself, all foods of its partner's kind and
    // the partner's own area: with the rainbow at 6 and a plain 'a' at 7 that is {0, 6, 7, 11, 19,
    // 22}. Two other specials simply join their areas.
    if (c.a == kRainbow && c.b == kRainbow) {
        for (int i = 0; i < grid.cells(); ++i) expected.insert(i);
    } else if (c.a == kRainbow || c.b == kRainbow) {
        const int other = c.a == kRainbow ? b : a;
        const Special otherSpecial = c.a == kRainbow ? c.b : c.a;
        expected = {c.a == kRainbow ? a : b};
        add(kindCells(grid, grid.at(other).kind));
        add(areaOf(otherSpecial, other));
    } else {
        add(areaOf(c.a, a));
        add(areaOf(c.b, b));
    }
    EXPECT_EQ(pass.eaten, expected);
    std::vector<Special> wentOff = setOffKinds(pass);
    std::vector<Special> both = {c.a, c.b};
    // Plain foods do not go off. Both lists are then sorted, because the test leaves open which of
    // the pair goes first.
    both.erase(std::remove(both.begin(), both.end(), kPlain), both.end());
    std::sort(wentOff.begin(), wentOff.end());
    std::sort(both.begin(), both.end());
    EXPECT_EQ(wentOff, both);
}

INSTANTIATE_TEST_SUITE_P(Power, SpecialPair,
                         testing::Values(PairCase{"rainbowPlain", kRainbow, kPlain},
                                         PairCase{"plainRainbow", kPlain, kRainbow},
                                         PairCase{"rainbowStriped", kRainbow, kStripedRow},
                                         PairCase{"rainbowBurst", kRainbow, kBurst},
                                         PairCase{"rainbowRainbow", kRainbow, kRainbow},
                                         PairCase{"stripedStriped", kStripedRow, kStripedColumn},
                                         PairCase{"stripedBurst", kStripedColumn, kBurst},
                                         PairCase{"burstBurst", kBurst, kBurst}),
                         [](const testing::TestParamInfo<PairCase>& info) {
                             return std::string(info.param.name);
                         });

// An empty Pass means the exchange has no effect of its own. One special beside a plain food is
// not enough either, unless it is a rainbow.
TEST(PowerSpecials, TwoPlainFoodsMakeNoSpecialSwap) {
    const PowerGrid grid = PowerGrid::fromRows({"abc", "bca"});
    EXPECT_TRUE(specialSwap(grid, 0, 1).empty());
    PowerGrid one = grid;
    one.at(0).special = kBurst;
    EXPECT_TRUE(specialSwap(one, 0, 1).empty());
}

// --- chains -----------------------------------------------------------------

TEST(PowerSpecials, SpecialsSetOffBySpecialsChainEachOnce) {
    // A line in row 0 holds a striped row; it eats a burst at (0, 4), whose
    // square holds a striped column at (1, 5), which eats column 5; the burst
    // also eats the striped row's own cell again, which sets nothing twice.
    PowerGrid grid = PowerGrid::fromRows({"aaabcd", "bcdcdb", "cdbdbc", "dbcbcd", "bcdcdb"});
    grid.at(0, 1).special = kStripedRow;
    grid.at(0, 4).special = kBurst;
    grid.at(1, 5).special = kStripedColumn;
    Pass pass = findLines(grid);
    setOffSpecials(grid, pass);
    // The order is that of the chain: cell 1 reaches 4, which reaches 11. The areas overlap and
    // contain the specials' own cells, so an exact list of three also shows that none went off
    // again.
    EXPECT_EQ(setOffKinds(pass), (std::vector<Special>{kStripedRow, kBurst, kStripedColumn}));
    // The union is row 0, then 9, 10 and 11 from the square, then 17, 23 and 29 from the column:
    // twelve cells in all.
    std::set<int> expected = rowCells(grid, 0);
    for (const auto& cells : {square(grid, 0, 4), columnCells(grid, 5)})
        expected.insert(cells.begin(), cells.end());
    EXPECT_EQ(pass.eaten, expected);
}

TEST(PowerSpecials, ARainbowSetOffByAnotherEatsTheKindMostPresent) {
    // Row 0's striped row eats the rainbow at (0, 4); 'c' is the commonest.
    PowerGrid grid = PowerGrid::fromRows({"aaab*", "cdcdc", "cbcbc"});
    grid.at(0, 0).special = kStripedRow;
    Pass pass = findLines(grid);
    setOffSpecials(grid, pass);
    EXPECT_EQ(setOffKinds(pass), (std::vector<Special>{kStripedRow, kRainbow}));
    std::set<int> expected = rowCells(grid, 0);
    // Kind 2 is 'c', with six foods against three each of 'a' and 'b' and two of 'd'. No swap
    // partner names a kind here, so the count decides. Together with row 0 that makes eleven
    // cells.
    const std::set<int> cs = kindCells(grid, 2);
    expected.insert(cs.begin(), cs.end());
    EXPECT_EQ(pass.eaten, expected);
}

// The swap partner at cell 1 is an 'a', so the rainbow eats the foods at 1, 8 and 12. The one at
// 12 is a striped column, which adds 2 and 7. With the rainbow's own cell the result is {0, 1, 2,
// 7, 8, 12}.
TEST(PowerSpecials, ARainbowSwapSetsOffTheSpecialsOfThatKind) {
    PowerGrid grid = PowerGrid::fromRows({"*abcd", "cdbab", "dcacd"});
    grid.at(2, 2).special = kStripedColumn;  // an 'a' far from the swap
    const Pass pass = specialSwap(grid, 0, 1);
    std::set<int> expected = {0};
    const std::set<int> as = kindCells(grid, 0);
    const std::set<int> column = columnCells(grid, 2);
    expected.insert(as.begin(), as.end());
    expected.insert(column.begin(), column.end());
    EXPECT_EQ(pass.eaten, expected);
    EXPECT_EQ(setOffKinds(pass), (std::vector<Special>{kRainbow, kStripedColumn}));
}

// --- moves and the shuffle --------------------------------------------------

struct MoveCase {
    const char* name;
    std::vector<const char*> rows;
    // Cell numbers with the special put on each; the letters below keep their kinds.
    std::vector<std::pair<int, Special>> specials;
    bool move;
};

class PowerMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(PowerMoves, AreLinesRainbowsAndSpecialPairs) {
    const MoveCase& c = GetParam();
    PowerGrid grid = PowerGrid::fromRows(c.rows);
    for (const auto& [cell, special] : c.specials) grid.at(cell).special = special;
    EXPECT_EQ(hasMove(grid), c.move);
}

// The dead board is the base for the special cases, so any move found there comes from the
// specials. In the line case, exchanging the 'b' at cell 1 with the 'a' below it completes row 0.
// Two specials count when they are neighbours, as at 0 and 1, but not at 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Power, PowerMoves,
    testing::Values(
        MoveCase{"dead", {"abc", "bca", "cab"}, {}, false},
        MoveCase{"line", {"aba", "cab", "bcc"}, {}, true},
        MoveCase{"rainbow", {"ab*", "bca", "cab"}, {}, true},
        MoveCase{"twoSpecials", {"abc", "bca", "cab"}, {{0, kBurst}, {1, kStripedRow}}, true},
        MoveCase{"specialsApart", {"abc", "bca", "cab"}, {{0, kBurst}, {2, kStripedRow}}, false}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(PowerShuffle, NeverMakesALineOrADeadBoardAndKeepsEveryFood) {
    CRandom random;
    // Seeding afresh for each board makes a failure repeatable from the seed in its message.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        random.seed(seed);
        PowerGrid grid(8, 8);
        for (int i = 0; i < grid.cells(); ++i) {
            grid.at(i).kind = random.next() % 7;
            if (random.next() % 10 == 0) grid.at(i).special = Special(1 + random.next() % 4);
            // Keeps the boards valid: a rainbow has no kind.
            if (grid.at(i).special == kRainbow) grid.at(i).kind = kNoKind;
        }
        // Lists the foods without their places. Kind and special stay paired, so a shuffle that
        // moved a special onto another food would be noticed, and so would a lost or doubled food.
        const auto sorted = [](const PowerGrid& g) {
            std::vector<std::pair<int, int>> foods;
            for (int i = 0; i < g.cells(); ++i) foods.push_back({g.at(i).kind, g.at(i).special});
            std::sort(foods.begin(), foods.end());
            return foods;
        };
        const auto before = sorted(grid);
        ASSERT_TRUE(shuffle(grid, random)) << "seed " << seed;
        EXPECT_FALSE(hasLine(grid)) << "seed " << seed;
        EXPECT_TRUE(hasMove(grid)) << "seed " << seed;
        EXPECT_EQ(sorted(grid), before) << "seed " << seed;
    }
}

// Eight 'a' foods and one 'b' on nine cells form a line however they are laid, since the 'b' can
// break just one row and one column. The shuffle must then report failure and put the board back,
// not leave its last attempt.
TEST(PowerShuffle, FoodsThatCannotBeArrangedAreLeftAsTheyWere) {
    CRandom random;
    random.seed(7);
    PowerGrid grid = PowerGrid::fromRows({"aaa", "aab", "aaa"});
    const PowerGrid before = grid;
    EXPECT_FALSE(shuffle(grid, random));
    EXPECT_EQ(grid, before);
}

// --- points -----------------------------------------------------------------

TEST(PowerPoints, FoodsAndThePassAsElsewhereAndABonusPerSpecial) {
    // A pass scores 5 for each food, 5 times the level once, and a bonus for each special: 60 for
    // a striped one, 80 for a burst, 120 for a rainbow. Eight foods with a striped row at level 2
    // give 40 + 10 + 60 = 110. A pass that ate nothing scores 0, without the level's share.
    struct Case {
        int eaten;
        std::vector<Special> setOff;
        int level;
        int points;
    };
    const std::vector<Case> cases = {
        {0, {}, 3, 0},
        {3, {}, 1, 15 + 5},
        {3, {}, 4, 15 + 20},
        {8, {kStripedRow}, 2, 40 + 10 + 60},
        {9, {kBurst, kStripedColumn}, 1, 45 + 5 + 80 + 60},
        {20, {kRainbow}, 1, 100 + 5 + 120},
    };
    for (const Case& c : cases) {
        Pass pass;
        // Distinct cell numbers are needed because eaten is a set, whose size must equal the count
        // in the case.
        for (int i = 0; i < c.eaten; ++i) pass.eaten.insert(i);
        for (Special s : c.setOff) pass.setOffs.push_back({0, s, bonusOf(s)});
        EXPECT_EQ(points(pass, c.level), c.points) << c.eaten << " foods at level " << c.level;
    }
}
