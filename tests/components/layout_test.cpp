// Row/column layout: sizes, positions and placement across the row.
#include <gtest/gtest.h>

#include <vector>

#include "component_fixture.h"
#include "framework/components/row_column.h"

namespace {

// Checks that a row/column takes its size from its children and places them by orientation,
// alignment, margins and spacing. A table of cases drives one parameterized test, which creates
// the container first and then adds labels to it, each addition laying it out again. Two further
// tests cover what happens after the first placement: nested rows that move later, and a child
// whose order changes. No screen is needed, since sizes and positions are read back as attributes.
struct Size {
    int width, height;
};

struct Placed {
    int x, y;
};

struct LayoutCase {
    const char* name;
    // Kept as plain integers so that a case can pass an orientation outside the named values.
    std::int32_t orientation, valign, halign, marginX, marginY, spacing;
    std::vector<Size> children;
    Size expectedSize;
    std::vector<Placed> expectedAt;  // relative to the row/column's x, y
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesChildrenAndTakesTheirSize) {
    const LayoutCase& c = GetParam();
    // The width of 999 has to disappear: the layout overwrites it with the size computed from the
    // children.
    Owned row(QF_CreateComponent(
        QF_KIND_ROWCOLUMN, nullptr, QF_ATTR_X, 20, QF_ATTR_Y, 30, QF_ATTR_WIDTH, 999,
        QF_ATTR_ORIENTATION, c.orientation, QF_ATTR_VALIGN, c.valign, QF_ATTR_HALIGN, c.halign,
        QF_ATTR_MARGIN_X, c.marginX, QF_ATTR_MARGIN_Y, c.marginY, QF_ATTR_SPACING, c.spacing, 0));
    // Keeps the labels alive while they are measured; declared after the row, so they are
    // destroyed before it.
    std::vector<Owned> children;
    for (const Size& s : c.children) {
        children.emplace_back(QF_CreateComponent(QF_KIND_LABEL, row.get(), QF_ATTR_WIDTH, s.width,
                                                 QF_ATTR_HEIGHT, s.height, 0));
    }
    EXPECT_EQ(valueOf(row.get(), QF_ATTR_WIDTH), c.expectedSize.width);
    EXPECT_EQ(valueOf(row.get(), QF_ATTR_HEIGHT), c.expectedSize.height);
    // Stops here on a mismatch, because the loop below indexes expectedAt by child.
    ASSERT_EQ(children.size(), c.expectedAt.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Positions are absolute, so the row's own 20 and 30 are taken off before comparing.
        EXPECT_EQ(valueOf(children[i].get(), QF_ATTR_X) - 20, c.expectedAt[i].x) << i;
        EXPECT_EQ(valueOf(children[i].get(), QF_ATTR_Y) - 30, c.expectedAt[i].y) << i;
    }
}

std::vector<LayoutCase> cases() {
    std::vector<Size> twelveRows(12, Size{300, 26});
    std::vector<Placed> twelveAt;
    for (int i = 0; i < 12; ++i) twelveAt.push_back({0, 26 * i});
    // With BottomWithSpacing the width is 3 + 10 + 4 + 10 + 3 = 30 and the height 2 + 20 + 2 = 24.
    // The first child gets 24 - 2 - 10 = 12 on top of the margin of 2, so it ends at 24, as the
    // second does from 4. RightColumn follows the same rule: 22 - 1 - 10 = 11, plus 1. Centring
    // takes off both margins and rounds down: the child of 15 gets (22 - 2 - 15) / 2 = 2.
    return {
        {"RowOfThreeLabels",
         QF_HORIZONTAL,
         QF_ALIGN_TOP,
         QF_ALIGN_LEFT,
         0,
         0,
         0,
         {{42, 26}, {248, 26}, {110, 26}},
         {400, 26},
         {{0, 0}, {42, 0}, {290, 0}}},
        {"TwelveRows",
         QF_VERTICAL,
         QF_ALIGN_TOP,
         QF_ALIGN_LEFT,
         0,
         0,
         0,
         twelveRows,
         {300, 312},
         twelveAt},
        // (24 - 4 - 10) / 2 = 5 for the first; the second fits exactly.
        {"MiddleWithMargin",
         QF_HORIZONTAL,
         QF_ALIGN_MIDDLE,
         QF_ALIGN_LEFT,
         0,
         2,
         0,
         {{10, 10}, {10, 20}},
         {20, 24},
         {{0, 2 + 5}, {10, 2}}},
        {"BottomWithSpacing",
         QF_HORIZONTAL,
         QF_ALIGN_BOTTOM,
         QF_ALIGN_LEFT,
         3,
         2,
         4,
         {{10, 10}, {10, 20}},
         {30, 24},
         {{3, 2 + 12}, {17, 2 + 2}}},
        {"CentredColumn",
         QF_VERTICAL,
         QF_ALIGN_TOP,
         QF_ALIGN_CENTER,
         1,
         0,
         2,
         {{10, 5}, {20, 5}, {15, 5}},
         {22, 19},
         {{1 + 5, 0}, {1, 7}, {1 + 2, 14}}},
        {"RightColumn",
         QF_VERTICAL,
         QF_ALIGN_TOP,
         QF_ALIGN_RIGHT,
         1,
         0,
         0,
         {{10, 5}, {20, 5}},
         {22, 10},
         {{1 + 11, 0}, {1 + 1, 5}}},
        {"OtherOrientationIsVertical",
         99,
         QF_ALIGN_TOP,
         QF_ALIGN_LEFT,
         0,
         0,
         0,
         {{10, 5}, {20, 6}},
         {20, 11},
         {{0, 0}, {0, 5}}},
    };
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so case names must
// not contain spaces.
INSTANTIATE_TEST_SUITE_P(RowColumn, Layout, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowColumn, ALaterLayoutMovesRowsButNotTheirLabels) {
    Owned column(QF_CreateComponent(QF_KIND_ROWCOLUMN, nullptr, QF_ATTR_ORIENTATION, QF_VERTICAL,
                                    QF_ATTR_HALIGN, QF_ALIGN_CENTER, 0));
    Owned wide(QF_CreateComponent(QF_KIND_ROWCOLUMN, column.get(), 0));
    Owned wideLabel(
        QF_CreateComponent(QF_KIND_LABEL, wide.get(), QF_ATTR_WIDTH, 100, QF_ATTR_HEIGHT, 10, 0));
    Owned narrow(QF_CreateComponent(QF_KIND_ROWCOLUMN, column.get(), 0));
    // The narrow row grows to 40, but the column is not laid out again for it; otherwise the row
    // would already be at 30 below.
    Owned label(
        QF_CreateComponent(QF_KIND_LABEL, narrow.get(), QF_ATTR_WIDTH, 40, QF_ATTR_HEIGHT, 10, 0));
    // Added while empty, the narrow row was centred in the column's 100
    // pixels at 50; its label then went to its row's cursor.
    EXPECT_EQ(valueOf(narrow.get(), QF_ATTR_X), 50);
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_X), 50);
    // A third child lays the column out again: setValue puts the narrow row
    // back at 0 alone, then moveBy centres it by 30 and takes the label along.
    Owned third(
        QF_CreateComponent(QF_KIND_LABEL, column.get(), QF_ATTR_WIDTH, 100, QF_ATTR_HEIGHT, 10, 0));
    EXPECT_EQ(valueOf(narrow.get(), QF_ATTR_X), 30);
    // 50 + 30: the label missed the reset to 0 and got only the shift, so it now lies 50 pixels to
    // the right of its row's start.
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_X), 80);
}

TEST(RowColumn, ChangingOrderMovesAChildToTheEndAndLaysOutAgain) {
    Owned row(QF_CreateComponent(QF_KIND_ROWCOLUMN, nullptr, 0));
    Owned a(QF_CreateComponent(QF_KIND_LABEL, row.get(), QF_ATTR_WIDTH, 10, QF_ATTR_HEIGHT, 5, 0));
    Owned b(QF_CreateComponent(QF_KIND_LABEL, row.get(), QF_ATTR_WIDTH, 20, QF_ATTR_HEIGHT, 5, 0));
    a->setValue(QF_ATTR_ORDER, 0);  // unchanged value: nothing moves
    EXPECT_EQ(valueOf(a.get(), QF_ATTR_X), 0);
    // The children were a at 0 and b at 10. With a at the end, b starts at 0 and a follows after
    // b's 20 pixels.
    a->setValue(QF_ATTR_ORDER, 1);
    EXPECT_EQ(valueOf(b.get(), QF_ATTR_X), 0);
    EXPECT_EQ(valueOf(a.get(), QF_ATTR_X), 20);
    // Still 10 + 20: a moved child is counted once.
    EXPECT_EQ(valueOf(row.get(), QF_ATTR_WIDTH), 30);
}

}  // namespace
