// The parts of the board's look that the rules keep: hover, the eating
// animation's frames, banners and hidden pieces.
#include "board/board_fixture.h"

namespace {

class CursorHooks : public RecordingHooks {
public:
    bool cursorPosition(int* x, int* y) const override {
        *x = cursorX;
        *y = cursorY;
        return true;
    }
    void setEatingFrame(int frame) override { eatingFrames.push_back(frame); }
    int cursorX = 0, cursorY = 0;
    std::vector<int> eatingFrames;
};

// A board with a move left, so that the game goes on.
Layout withMove() {
    Layout rows = noMoves();
    rows[6][0] = rows[6][1] = rows[7][2] = 'i';
    return rows;
}

class PresentationTest : public BoardTest {
protected:
    CursorHooks cursor;
    CGameBoard b{&cursor, &temp.store()};

    // A resumed game, one quiet frame later (the pieces' first fall step
    // after a restore moves them a fraction of a pixel).
    void resumeB(const Layout& layout, int mode = 0) {
        ASSERT_TRUE(writeSavedGame(savedGameOf({.layout = layout, .mode = mode}), temp.store()));
        b.continueSavedGame();
        cursor.cursorX = 0;
        b.update(16.0f);
    }
    void pointAt(int row, int column) {
        cursor.cursorX = 184 + 54 * column + 10;
        cursor.cursorY = 7 + 54 * row + 10;
    }
    void pressB(int row, int column) { b.click(184 + 54 * column + 27, 7 + 54 * row + 27); }
};

TEST_F(PresentationTest, HoverFollowsTheCursorAndSparesTheSelection) {
    resumeB(withMove());
    pressB(4, 4);
    pointAt(2, 2);
    b.update(16.0f);
    EXPECT_EQ(b.piece(2, 2).state, CPiece::Hovered);
    pointAt(2, 3);
    b.update(16.0f);
    EXPECT_EQ(b.piece(2, 2).state, CPiece::Normal);
    EXPECT_EQ(b.piece(2, 3).state, CPiece::Hovered);
    cursor.cursorX = 100;  // off the board
    b.update(16.0f);
    EXPECT_EQ(b.piece(2, 3).state, CPiece::Normal);
    EXPECT_EQ(b.piece(4, 4).state, CPiece::Selected);
    // No hover behind a dialog.
    cursor.dialogOpen = true;
    pointAt(5, 5);
    b.update(16.0f);
    EXPECT_EQ(b.piece(5, 5).state, CPiece::Normal);
}

TEST_F(PresentationTest, HoverFramesStepAfterMoreThan120Milliseconds) {
    resumeB(withMove());
    pointAt(2, 2);
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        b.update(121.0f);
        frames.push_back(b.piece(2, 2).hoverFrame);
    }
    // Turning hovered starts the frames at 0; each frame then steps once.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 0, 1, 2, 1, 0, 1, 2}));
}

TEST_F(PresentationTest, EatingAnimationShowsThreeFramesOnce) {
    Layout rows = noMoves();
    rows[2][0] = rows[2][1] = rows[2][2] = 'h';
    rows[4][0] = rows[4][1] = rows[5][2] = 'i';  // a move stays, so the game goes on
    resumeB(rows);
    cursor.eatingFrames.clear();
    for (int i = 0; i < 40; ++i) b.update(50.0f);
    EXPECT_EQ(cursor.eatingFrames, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_FALSE(b.eatingAnimationRunning());
}

TEST_F(PresentationTest, HiddenPiecesTravelWithTheirPictures) {
    Layout rows = noMoves();
    rows[0][0] = 'A';  // hidden
    resumeB(rows, 2);
    pressB(0, 0);
    pressB(0, 1);
    while (b.swapRunning()) b.swapStep(16.0f);
    // No line: both came back, the hidden one still hidden.
    EXPECT_FALSE(b.piece(0, 0).revealed);
    EXPECT_TRUE(b.piece(0, 1).revealed);

    rows = noMoves();
    rows[2][0] = rows[2][1] = 'h';
    rows[3][2] = 'H';
    resumeB(rows, 2);
    pressB(3, 2);
    pressB(2, 2);
    while (b.swapRunning()) b.swapStep(16.0f);
    EXPECT_FALSE(b.piece(2, 2).revealed);
    EXPECT_TRUE(b.piece(3, 2).revealed);
    ASSERT_TRUE(b.findMatches(true));  // hidden pieces match by their real picture
    EXPECT_EQ(b.flyingPieces().back().picture, 126);
}

TEST_F(PresentationTest, NewPiecesAreHiddenOneInSixteenInModeTwoOnly) {
    for (int mode : {0, 2}) {
        int hidden = 0;
        int made = 0;
        for (int trial = 0; trial < 200; ++trial) {
            platform.setCalendarTime(1700000000 + trial);
            Layout rows = noMoves();
            rows[5][0] = rows[5][1] = rows[5][2] = 'h';
            ASSERT_TRUE(writeSavedGame(savedGameOf({.layout = rows, .mode = mode}), temp.store()));
            b.continueSavedGame();
            ASSERT_TRUE(b.findMatches(true));
            for (int c = 0; c < 3; ++c) hidden += !b.piece(0, c).revealed;
            made += 3;
        }
        if (mode == 0) {
            EXPECT_EQ(hidden, 0);
        } else {
            EXPECT_GT(hidden, made / 16 / 3);
            EXPECT_LT(hidden, made / 16 * 3);
        }
    }
}

TEST_F(PresentationTest, PlayStartsWhenTheLevelBannerComesToRest) {
    b.startNewGame(velmora::GameMode::Untimed);
    int frame = 0;
    while (b.state() == PlayState::LevelStarting && frame++ < 1000) {
        b.update(16.0f);
        if (b.state() == PlayState::LevelStarting) {
            EXPECT_NE(b.banner(0).dropSpeed, 0.0f);
        }
    }
    EXPECT_EQ(b.state(), PlayState::Playing);
    EXPECT_EQ(b.banner(0).dropSpeed, 0.0f);
    EXPECT_NEAR(b.banner(0).y, b.banner(0).floorY, 30.0f);
    // It waits 800 milliseconds at rest, then flies away.
    const float y = b.banner(0).y;
    for (int i = 0; i < 49; ++i) b.update(16.0f);
    EXPECT_EQ(b.banner(0).y, y);
    for (int i = 0; i < 30; ++i) b.update(16.0f);
    EXPECT_NE(b.banner(0).y, y);
}

}  // namespace
