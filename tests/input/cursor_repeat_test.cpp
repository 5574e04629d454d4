// The keyboard cursor's cell and the repeat of a held direction.
#include <gtest/gtest.h>

#include <vector>

#include "game/app/key_repeat.h"
#include "game/board/keyboard_cursor.h"

namespace {

// Checks the two parts of keyboard control separately. CKeyboardCursor holds one cell of a board
// with rows and columns 0 to 7, changed by moveTo, by single steps and by the pointer. CKeyRepeat
// turns a press, a release and the time of each frame into moments that fire. Its tests feed equal
// frames through firing(), which returns the numbers of the frames that fired, and timing state
// carries over from one call to the next.
TEST(KeyboardCursor, StaysOnTheBoard) {
    struct {
        int row, column, dRow, dColumn, endRow, endColumn;
        bool moved;
    } cases[] = {
        {3, 3, -1, 0, 2, 3, true}, {0, 0, -1, 0, 0, 0, false}, {0, 0, 0, -1, 0, 0, false},
        {7, 7, 1, 0, 7, 7, false}, {7, 7, 0, 1, 7, 7, false},  {7, 0, 0, 1, 7, 1, true},
    };
    for (const auto& c : cases) {
        CKeyboardCursor cursor;
        cursor.moveTo(c.row, c.column);
        // A step over the edge neither wraps nor moves, and the return value reports that.
        EXPECT_EQ(cursor.move(c.dRow, c.dColumn), c.moved) << c.row << "," << c.column;
        EXPECT_EQ(cursor.row(), c.endRow);
        EXPECT_EQ(cursor.column(), c.endColumn);
    }
}

// Cells are 54 pixels wide and high, counted from (184, 7), and both border lines are outside. The
// last case is x = 293, y = 330: 109 / 54 gives column 2 and 323 / 54 gives row 5. Points off the
// board leave the starting cell 3,3 alone.
TEST(KeyboardCursor, FollowsThePointerOnTheBoardOnly) {
    struct {
        int x, y;
        bool on;
        int row, column;
    } cases[] = {
        {185, 8, true, 0, 0},
        {615, 438, true, 7, 7},
        {184, 100, false, 3, 3},
        {616, 100, false, 3, 3},
        {300, 7, false, 3, 3},
        {300, 439, false, 3, 3},
        {184 + 54 * 2 + 1, 7 + 54 * 5 + 53, true, 5, 2},
    };
    for (const auto& c : cases) {
        CKeyboardCursor cursor;
        EXPECT_EQ(cursor.follow(c.x, c.y), c.on) << c.x << "," << c.y;
        EXPECT_EQ(cursor.row(), c.row) << c.x << "," << c.y;
        EXPECT_EQ(cursor.column(), c.column) << c.x << "," << c.y;
        EXPECT_EQ(CKeyboardCursor{}.centreX(), 184 + 3 * 54 + 27);
    }
}

// Frames of `ms` each; which of them fire.
std::vector<int> firing(CKeyRepeat& repeat, int frames, float ms) {
    std::vector<int> fired;
    for (int i = 0; i < frames; ++i) {
        if (repeat.update(ms)) fired.push_back(i);
    }
    return fired;
}

// Frame i ends at (i + 1) * 10 ms, so frames 31, 42 and 53 end at 320, 430 and 540 ms.
TEST(KeyRepeat, AFirstDelayThenASteadyRate) {
    CKeyRepeat repeat;
    repeat.press(37);
    // 320 ms, then every 110 ms, in 10 ms frames.
    EXPECT_EQ(firing(repeat, 60, 10.0f), (std::vector<int>{31, 42, 53}));
}

// 2000 ms is 1680 past the first delay, room for fifteen more intervals, yet it counts as one
// firing. Frame 10 then ends 110 ms later.
TEST(KeyRepeat, ASlowFrameFiresOnceAndOwesNothing) {
    CKeyRepeat repeat;
    repeat.press(37);
    EXPECT_TRUE(repeat.update(2000.0f));
    // The next one a whole interval later, not a backlog at once.
    EXPECT_EQ(firing(repeat, 12, 10.0f), (std::vector<int>{10}));
}

TEST(KeyRepeat, EndsWithItsOwnKeyAndStartsAfreshOnANewOne) {
    CKeyRepeat repeat;
    repeat.press(37);
    repeat.release(38);
    EXPECT_TRUE(repeat.isHeld()) << "another key's release leaves it";
    // Runs 400 ms, past the first firing, so the repeat is in its steady phase when the new key
    // arrives. Without a fresh start the next firing would come at 430 ms, in frame 2 and not 31.
    firing(repeat, 40, 10.0f);
    repeat.press(39);
    EXPECT_EQ(repeat.code(), 39u);
    EXPECT_EQ(firing(repeat, 33, 10.0f), (std::vector<int>{31})) << "the first delay again";
    repeat.release(39);
    EXPECT_FALSE(repeat.update(1000.0f));
    repeat.press(40);
    EXPECT_FALSE(repeat.update(0.0f)) << "a frame without time fires nothing";
}

}  // namespace
