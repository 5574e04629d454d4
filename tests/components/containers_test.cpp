// Single-child containers, emptying a board, and the native-window
// component that cannot host here.
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "framework/components/bboard.h"
#include "framework/components/frame.h"
#include "framework/components/win32.h"

namespace {

// Checks how parent and child links change when containers lose, swap or outlive their children,
// and how a native-window component behaves inside a board. Trees are built by passing the parent
// to the factory, then inspected through the implementation behind each handle. The test holds its
// own handle to every component, so a parent can be destroyed while its children are still in use.
// Only the last test needs a window, since it shows its tree and reads pixels.
TEST(SingleChild, AddingAnotherReplacesTheReferenceAndAddingNoneEmptiesIt) {
    for (std::int32_t kind : {QF_KIND_FRAME, QF_KIND_CLIPWINDOW, QF_KIND_ADJUSTMENTLAYER}) {
        Owned frame(QF_CreateComponent(kind, nullptr, QF_ATTR_X, 10, 0));
        Owned first(
            QF_CreateComponent(QF_KIND_LABEL, frame.get(), QF_ATTR_WIDTH, 5, QF_ATTR_HEIGHT, 5, 0));
        Owned second(QF_CreateComponent(QF_KIND_LABEL, frame.get(), QF_ATTR_REL_X, 3, QF_ATTR_WIDTH,
                                        5, QF_ATTR_HEIGHT, 5, 0));
        auto* f = implOf<QF_SingleManagerI>(frame.get());
        EXPECT_EQ(f->getChild(), implOf<QF_ComponentI>(second.get())) << kind;
        EXPECT_EQ(valueOf(second.get(), QF_ATTR_X), 13) << kind;
        // The child starts at 10 + 3 = 13 and is 5 wide, so it covers x 13 to 17: 14 hits it and
        // 19 is past its right edge.
        EXPECT_EQ(f->childAt(14, 1), implOf<QF_ComponentI>(second.get())) << kind;
        EXPECT_EQ(f->childAt(19, 1), nullptr) << kind;
        // Re-adding itself through the order key keeps it the child.
        second->setValue(QF_ATTR_ORDER, 2);
        EXPECT_EQ(f->getChild(), implOf<QF_ComponentI>(second.get())) << kind;
        f->addChild(nullptr);
        EXPECT_EQ(f->getChild(), nullptr) << kind;
    }
}

TEST(SingleChild, MovingTheContainerMovesItsChildAndSettingXDoesNot) {
    Owned frame(QF_CreateComponent(QF_KIND_FRAME, nullptr, QF_ATTR_X, 10, QF_ATTR_Y, 10, 0));
    Owned child(QF_CreateComponent(QF_KIND_LABEL, frame.get(), QF_ATTR_REL_X, 5, 0));
    // Writing the key moves the frame alone: the child keeps 10 + 5 = 15. moveBy below passes its
    // distance on instead, giving 15 + 10 = 25.
    frame->setValue(QF_ATTR_X, 50);
    EXPECT_EQ(valueOf(child.get(), QF_ATTR_X), 15);
    implOf<QF_ComponentI>(frame.get())->moveBy(10, 20);
    EXPECT_EQ(valueOf(child.get(), QF_ATTR_X), 25);
    // Without a relative y the child stayed at y 0 when it was made.
    EXPECT_EQ(valueOf(child.get(), QF_ATTR_Y), 20);
}

TEST(Board, AChildMovedToAnotherContainerLeavesTheFirst) {
    Owned first(QF_CreateComponent(QF_KIND_BBOARD, nullptr, 0));
    Owned frame(QF_CreateComponent(QF_KIND_FRAME, nullptr, 0));
    Owned child(QF_CreateComponent(QF_KIND_LABEL, first.get(), 0));
    Owned replaced(QF_CreateComponent(QF_KIND_LABEL, frame.get(), 0));
    auto* impl = implOf<QF_ComponentI>(child.get());
    // One call changes two containers: the child leaves the board, and the frame, which holds a
    // single child, lets go of `replaced`.
    static_cast<QF_Manager*>(frame.get())->addChild(child.get());
    EXPECT_FALSE(implOf<QF_BBoardI>(first.get())->hasChild(impl));
    EXPECT_EQ(impl->getParent(), implOf<QF_ManagerI>(frame.get()));
    // The label the frame let go of outlives it safely.
    frame.reset();
    EXPECT_EQ(impl->getParent(), nullptr);
    // Setting the order re-inserts a component into its parent, so this would reach the destroyed
    // frame if the link were still there.
    replaced->setValue(QF_ATTR_ORDER, 1);
    EXPECT_EQ(implOf<QF_ComponentI>(replaced.get())->getParent(), nullptr);
}

TEST(Board, EmptiedChildrenStayUsableAfterTheBoardIsGone) {
    Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, 0));
    Owned child(QF_CreateComponent(QF_KIND_LABEL, board.get(), 0));
    implOf<QF_ComponentI>(board.get())->removeAllChildren();
    EXPECT_FALSE(implOf<QF_BBoardI>(board.get())->hasChild(implOf<QF_ComponentI>(child.get())));
    board.reset();
    child->setValue(QF_ATTR_ORDER, 4);
    EXPECT_EQ(implOf<QF_ComponentI>(child.get())->getParent(), nullptr);
}

class NativeWindowTest : public ComponentTest {};

TEST_F(NativeWindowTest, JoinsItsParentDrawsNothingAndCannotHost) {
    Owned board(
        QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_WIDTH, 100, QF_ATTR_HEIGHT, 100, 0));
    auto* parent = static_cast<QF_Manager*>(board.get());
    std::unique_ptr<QF_Win32> native(
        QF_CreateWin32(parent, 0, "EDIT", "text", 0x10000000u, 40, 30));
    ASSERT_NE(native, nullptr);
    auto* impl = implOf<QF_Win32I>(native.get());
    EXPECT_FALSE(impl->canHost());
    EXPECT_STREQ(impl->getClassName(), "EDIT");
    EXPECT_EQ(impl->getWidth(), 40);
    EXPECT_EQ(impl->getParent(), implOf<QF_ManagerI>(board.get()));
    EXPECT_EQ(impl->getRoot(), implOf<QF_ComponentI>(board.get()));
    show(board.get());  // activates the tree in the window
    EXPECT_EQ(impl->getWindow(), window);
    clear(kBlue);
    implOf<QF_ComponentI>(board.get())->draw();
    EXPECT_EQ(pixelAt(10, 10), kBlue);

    // A handle built directly has no implementation behind it, and creation then fails with null
    // just as it does for a null parent.
    QF_BBoard noImplementation;
    EXPECT_EQ(QF_CreateWin32(&noImplementation, 0, "EDIT", "", 0, 1, 1), nullptr);
    EXPECT_EQ(QF_CreateWin32(nullptr, 0, "EDIT", "", 0, 1, 1), nullptr);
}

}  // namespace
