// The factory: kinds, parents, the order attribute pairs are applied in,
// nested lists and values whose type does not suit their key.
#include <gtest/gtest.h>

#include <vector>

#include "component_fixture.h"
#include "framework/components/bboard.h"
#include "framework/components/label.h"
#include "framework/components/row_column.h"
#include "framework/components/scroll_handle.h"

namespace {

// Values that could lose bits or run past their end do not compile.
static_assert(!std::is_constructible_v<QF_AttrArg, std::int64_t>);
static_assert(!std::is_constructible_v<QF_AttrArg, std::uintptr_t>);
// A bare pointer says nothing about how many pairs follow, so a list must be given as an array,
// whose length is part of its type, or as a QF_AttrList with a count.
static_assert(!std::is_constructible_v<QF_AttrArg, const QF_AttrPair*>);
static_assert(std::is_constructible_v<QF_AttrArg, const QF_AttrPair (&)[3]>);

TEST(Factory, EachKindCodeMakesItsClassAndUnknownCodesMakeNothing) {
    struct Case {
        std::int32_t kind;
        // The check goes through the public handle's dynamic type, so a factory that returned the
        // wrong handle class would fail even if the component worked.
        bool (*is)(QF_Component*);
    } cases[] = {
        {QF_KIND_LABEL, [](QF_Component* c) { return dynamic_cast<QF_Label*>(c) != nullptr; }},
        {QF_KIND_BBOARD, [](QF_Component* c) { return dynamic_cast<QF_BBoard*>(c) != nullptr; }},
        {QF_KIND_ROWCOLUMN,
         [](QF_Component* c) { return dynamic_cast<QF_RowColumn*>(c) != nullptr; }},
        {QF_KIND_SCROLLHANDLE,
         [](QF_Component* c) { return dynamic_cast<QF_ScrollHandle*>(c) != nullptr; }},
    };
    for (const Case& c : cases) {
        Owned made(QF_CreateComponent(c.kind, nullptr, 0));
        ASSERT_NE(made, nullptr) << c.kind;
        EXPECT_TRUE(c.is(made.get())) << c.kind;
    }
    // Attributes are passed along with the unknown codes to show that they do not cause a
    // component to be made.
    for (std::int32_t kind : {0, 7, 11, -1}) {
        EXPECT_EQ(QF_CreateComponent(kind, nullptr, QF_ATTR_WIDTH, 5, 0), nullptr) << kind;
    }
}

TEST(Factory, PositionKeysAreSkippedInsideAParent) {
    Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, 100, QF_ATTR_Y, 50, 0));
    // Without a parent, setting the absolute position also sets the relative one, so both read the
    // same on a root.
    EXPECT_EQ(valueOf(board.get(), QF_ATTR_REL_X), 100);
    EXPECT_EQ(valueOf(board.get(), QF_ATTR_REL_Y), 50);

    // The first child gives only absolute keys and stays at (0, 0), neither at (7, 8) nor at the
    // board's corner. The second lands at 100 + 7 and 50 + 8, and the absolute x of 1 that follows
    // does not move it. The children are declared after the board, so they are destroyed before
    // it.
    struct Case {
        const char* name;
        Owned child;
        int x, y;
    } cases[] = {
        {"absolute keys only",
         Owned(QF_CreateComponent(QF_KIND_LABEL, board.get(), QF_ATTR_X, 7, QF_ATTR_Y, 8, 0)), 0,
         0},
        {"relative keys",
         Owned(QF_CreateComponent(QF_KIND_LABEL, board.get(), QF_ATTR_REL_X, 7, QF_ATTR_REL_Y, 8,
                                  QF_ATTR_X, 1, 0)),
         107, 58},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueOf(c.child.get(), QF_ATTR_X), c.x) << c.name;
        EXPECT_EQ(valueOf(c.child.get(), QF_ATTR_Y), c.y) << c.name;
        auto* impl = implOf<QF_ComponentI>(c.child.get());
        EXPECT_EQ(impl->getDepth(), 1) << c.name;
        EXPECT_EQ(impl->getRoot(), implOf<QF_ComponentI>(board.get())) << c.name;
        EXPECT_TRUE(implOf<QF_BBoardI>(board.get())->hasChild(impl)) << c.name;
    }
}

TEST(Factory, RelativeKeyWithoutParentLeavesTheAbsolutePosition) {
    // The relative value is stored and can be read back, but with no parent to measure from it
    // does not change x, even though it comes later in the list.
    Owned label(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_X, 3, QF_ATTR_REL_X, 40, 0));
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_X), 3);
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_REL_X), 40);
    EXPECT_EQ(implOf<QF_ComponentI>(label.get())->getDepth(), 0);
}

TEST(Factory, AParentWithoutImplementationCountsAsNone) {
    // This handle has no implementation. The label accepting its absolute x of 9 is the sign that
    // it was built as a root, since that key is skipped inside a real parent.
    QF_BBoard empty;
    Owned label(QF_CreateComponent(QF_KIND_LABEL, &empty, QF_ATTR_X, 9, 0));
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_X), 9);
    EXPECT_EQ(implOf<QF_ComponentI>(label.get())->getParent(), nullptr);
}

TEST(Factory, LaterPairsOverrideEarlierOnesAndNestedListsApplyInPlace) {
    static const QF_AttrPair style[] = {
        {QF_ATTR_WIDTH, 100}, {QF_ATTR_HEIGHT, 20}, {QF_ATTR_EVENT_A, 1}, {0, 0}};
    Owned label(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_HEIGHT, 5, QF_ATTR_LIST, style,
                                   QF_ATTR_WIDTH, 60, QF_ATTR_EVENT_A, 2, QF_ATTR_EVENT_A, 3, 0));
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_WIDTH), 60);   // after the list
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_HEIGHT), 20);  // the list after the pair
    // The key is written three times, first as 1 by the list and then as 2 and 3 by the pairs
    // after it; the last one stays.
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_EVENT_A), 3);
}

TEST(Factory, NestedListEndsAtItsZeroKeyOrItsArrayAndIgnoresListsInside) {
    static const QF_AttrPair inner[] = {{QF_ATTR_EVENT_B, 9}, {0, 0}};
    static const QF_AttrPair unterminated[] = {{QF_ATTR_WIDTH, 30}, {QF_ATTR_HEIGHT, 40}};
    // The list inside this one is passed over without ending it, so the 4 is applied. The zero key
    // then stops the walk before the 99.
    static const QF_AttrPair stops[] = {
        {QF_ATTR_LIST, inner}, {QF_ATTR_EVENT_A, 4}, {0, 0}, {QF_ATTR_EVENT_A, 99}};
    // There is no zero key here, so only the count of 1 given below keeps the second pair from
    // being applied.
    const std::vector<QF_AttrPair> built = {{QF_ATTR_SPACING, 1}, {QF_ATTR_EVENT_B, 8}};
    Owned label(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_LIST, stops, QF_ATTR_LIST,
                                   unterminated, QF_ATTR_LIST, nullptr, QF_ATTR_LIST,
                                   QF_AttrList{built.data(), 1}, 0));
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_EVENT_A), 4);
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_EVENT_B), 0);  // lists do not nest; 8 is past the count
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_WIDTH), 30);
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_HEIGHT), 40);
}

TEST(Factory, PointersAndIntegersKeepTheirTypes) {
    int control = 0;  // stands for the game object a control keeps in USER_B
    const QF_Colour white = QF_Colour::rgb(255, 255, 255);
    Owned label(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_USER_B, &control, QF_ATTR_USER_A,
                                   -5, QF_ATTR_TEXT, "Score", QF_ATTR_FOREGROUND, &white,
                                   // Mismatched values are skipped, not misread.
                                   QF_ATTR_WIDTH, "wide", QF_ATTR_HEIGHT, &white, QF_ATTR_TEXT,
                                   &white, 0));
    EXPECT_EQ(label->getUserPointer(QF_ATTR_USER_B), &control);
    // valueOf starts from -1, so a result of 0 means that getValue wrote a zero rather than
    // leaving the variable alone.
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_USER_B), 0);  // a pointer is not an int
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_USER_A), -5);
    // The colour given later for the same key has the wrong type, so it neither replaces nor
    // clears the text already set.
    EXPECT_STREQ(label->getText(QF_ATTR_TEXT), "Score");
    QF_Colour read;
    label->getColor(QF_ATTR_FOREGROUND, &read);
    EXPECT_EQ(read, white);
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_WIDTH), 0);
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_HEIGHT), 0);
}

TEST(Factory, AKeyThatIsNotAnIntegerEndsTheList) {
    // Keys and values alternate, which puts the text where a key belongs. Width 5 has been applied
    // by then, and the height after it is never reached.
    const QF_AttrArg args[] = {QF_ATTR_WIDTH, 5, "stray", 1, QF_ATTR_HEIGHT, 6, 0};
    Owned label(QF_CreateComponentArgs(QF_KIND_LABEL, nullptr, args));
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_WIDTH), 5);
    EXPECT_EQ(valueOf(label.get(), QF_ATTR_HEIGHT), 0);
}

TEST(Factory, TextGivenAsZeroOrNoneIsTheEmptyText) {
    Owned label(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_TEXT, "old", 0));
    label->setValue(QF_ATTR_TEXT, 0);
    EXPECT_STREQ(label->getText(QF_ATTR_TEXT), "");
    // Some text is put back first, so that the null on the next line has something to clear.
    label->setText(QF_ATTR_TEXT, "again");
    label->setText(QF_ATTR_TEXT, nullptr);
    EXPECT_STREQ(label->getText(QF_ATTR_TEXT), "");
    // The first zero is the value of the second text key, and only the one after it ends the list.
    Owned made(QF_CreateComponent(QF_KIND_LABEL, nullptr, QF_ATTR_TEXT, "x", QF_ATTR_TEXT, 0, 0));
    EXPECT_STREQ(made->getText(QF_ATTR_TEXT), "");
}

TEST(Factory, KeysAKindDoesNotKnowAreIgnoredAndReadAsUntouched) {
    // An unknown key is skipped together with its value, so the 1 after 42 and the 2 after 77 are
    // not taken for keys.
    Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_RANGE, 5, 42, 1, 77, 2, 0));
    for (std::int32_t key : {std::int32_t{QF_ATTR_RANGE}, 42, 77, std::int32_t{QF_ATTR_SPACING}}) {
        EXPECT_EQ(valueOf(board.get(), key), 0) << key;
    }
    QF_Component bare;
    EXPECT_STREQ(bare.getName(), "<unnamed>");
    EXPECT_EQ(valueOf(&bare, QF_ATTR_X), 0);
    // The fields start as non-zero so that the read visibly resets them, which shows that a handle
    // without an implementation still writes its output.
    QF_SourceRect rect{1, 2, 3, 4};
    bare.getRect(QF_ATTR_SOURCE_RECT, &rect);
    EXPECT_EQ(rect, QF_SourceRect{});
}

}  // namespace
