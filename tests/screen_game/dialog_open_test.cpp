// With a dialog open the board stands still and shows no overlay.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace play_test {
namespace {

// Whether a dialog is open is a flag the test sets, so one can open and close without being built.
class DialogView : public CBoardView {
public:
    using CBoardView::CBoardView;
    bool isDialogOpen() const override { return open; }
    bool open = false;
};

class DialogOpenTest : public PlayScreenTest {
protected:
    // Updates this class's own board, then presents; frame() would update the play screen and its
    // board instead.
    void step(float t = 16.0f) {
        board.update(t);
        present();
    }
    // One pixel in from the cell's corner lies on an overlay's 4-pixel ring; further in the ring
    // is transparent and would not show its colour.
    std::uint32_t border(int row, int column) const {
        return shown(cellX(column) + 1, cellY(row) + 1);
    }

    // Declared before the board, which is given its address, so that it is built first and
    // destroyed last.
    DialogView view{layer(), pictures(), nullptr};
    CGameBoard board{&view, &testStore()};
};

TEST_F(DialogOpenTest, NoOverlayIsDrawnAndTheOverlaysStandStill) {
    const Layout layout = oneMove();
    resume(board, {.layout = layout});
    step();
    board.click(cellX(1) + 27, cellY(1) + 27);  // selected
    board.giveHint();
    platform.setCursor(cellX(4) + 27, cellY(4) + 27);
    step();
    ASSERT_EQ(border(1, 1), pictureColour(135));
    ASSERT_EQ(border(4, 4), pictureColour(132));

    view.open = true;
    // Kept to check that five steps of 200 ms leave it alone, and that picture 132 + hoverFrame
    // returns afterwards.
    const int hoverFrame = board.piece(4, 4).hoverFrame;
    for (int i = 0; i < 5; ++i) step(200.0f);
    EXPECT_EQ(border(1, 1), pictureColour(pictureOf(layout[1][1])));
    EXPECT_EQ(border(4, 4), pictureColour(pictureOf(layout[4][4])));
    for (int cell = 0; cell < 64; ++cell) {
        const std::uint32_t c = border(cell / 8, cell % 8);
        EXPECT_NE(c, pictureColour(136)) << "sparkle at " << cell;
    }
    EXPECT_EQ(board.piece(4, 4).hoverFrame, hoverFrame);

    view.open = false;
    step();
    EXPECT_EQ(border(1, 1), pictureColour(135));
    EXPECT_EQ(border(4, 4), pictureColour(132 + hoverFrame));
}

}  // namespace
}  // namespace play_test
