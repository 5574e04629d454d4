// A swap made with the mouse through the window procedure that eats a
// line: the burst of particles and the flying pieces on the presented
// frame, and both leaving it again; the level banner.
#include <gtest/gtest.h>

#include "game/common/input_hub.h"
#include "play_fixture.h"

namespace play_test {
namespace {

int redOf(std::uint32_t rgb) { return static_cast<int>(rgb >> 16); }
int blueOf(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

class EatingTest : public PlayScreenTest {
protected:
    // Swaps (7, 2) with (7, 3), which eats the three at the left of the
    // bottom row, and runs frames until the eat; false if none came.
    bool eatBottomLine(const Layout& layout) {
        resume({.layout = layout});
        frame();
        clickCell(7, 2);
        clickCell(7, 3);
        const int before = board().score();
        for (int i = 0; i < 200; ++i) {
            frame();
            if (board().score() != before) return true;
        }
        return false;
    }
};

TEST_F(EatingTest, ABareClickSelectsAndASecondOneSwaps) {
    resume({.layout = oneMove()});
    frame();
    clickCell(7, 2);
    EXPECT_EQ(board().piece(7, 2).getState(), CPiece::Selected);
    EXPECT_FALSE(board().swapRunning());
    clickCell(7, 3);
    EXPECT_TRUE(board().swapRunning());
    // Mid-swap each picture is drawn where its selection travels.
    frames(3);
    const Selection& first = board().firstSelection();
    EXPECT_EQ(shown(static_cast<int>(first.x) + 27, static_cast<int>(first.y) + 27),
              pictureColour(board().piece(first.row, first.column).picture));
}

TEST_F(EatingTest, EatingALineThrowsABurstThatFadesAway) {
    ASSERT_TRUE(eatBottomLine(oneMove()));
    const auto& particles = view().particles().particles();
    EXPECT_EQ(particles.size(), 300u);  // 100 for each piece eaten
    int checked = 0;
    for (const Particle& p : particles) {
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x + 2 > 639 || y + 2 > 479) continue;
        // Golden, whatever lies below: no picture is as red as a speck.
        const std::uint32_t c = shown(x, y);
        EXPECT_GE(redOf(c), 200) << x << "," << y;
        EXPECT_LE(blueOf(c), 90) << x << "," << y;
        ++checked;
    }
    EXPECT_GT(checked, 250);

    frames(250);  // four seconds: every speck, dust included, has faded
    EXPECT_TRUE(view().particles().particles().empty());
    EXPECT_TRUE(view().particles().emitters().empty());
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_LT(redOf(shown(x, y)), 200) << x << "," << y;
}

TEST_F(EatingTest, EatenPiecesFlyUpAndFallOffTheScreen) {
    Layout layout = oneMove();
    layout[7][0] = 'A';  // hidden, yet it flies off showing what it is
    ASSERT_TRUE(eatBottomLine(layout));
    ASSERT_EQ(board().flyingPieces().size(), 3u);
    for (const FlyingPiece& f : board().flyingPieces()) EXPECT_EQ(f.picture, pictureOf('a'));

    frames(30);  // half a second: they have risen above the burst
    ASSERT_EQ(board().flyingPieces().size(), 3u);
    for (const FlyingPiece& f : board().flyingPieces()) {
        EXPECT_LT(f.y, 385.0f);
        EXPECT_EQ(shown(static_cast<int>(f.x) + 27, static_cast<int>(f.y) + 10),
                  pictureColour(f.picture));
    }

    int frame = 0;
    while (!board().flyingPieces().empty() && frame < 250) {
        this->frame();
        ++frame;
    }
    EXPECT_TRUE(board().flyingPieces().empty()) << "still flying after four seconds";
    EXPECT_EQ(board().state(), PlayState::Playing);
}

TEST_F(EatingTest, APauseHidesThePiecesFlyingOffToo) {
    ASSERT_TRUE(eatBottomLine(oneMove()));
    // Below the cells, where the paused board's cover does not reach.
    const auto belowTheCells = [&](const FlyingPiece& f) {
        const int y = static_cast<int>(f.y) + 10;
        return y > CGameBoard::kTop + 8 * 54 + 4 && y < 460;
    };
    const auto anyBelow = [&] {
        for (const FlyingPiece& f : board().flyingPieces())
            if (belowTheCells(f)) return true;
        return false;
    };
    for (int i = 0; i < 250 && !anyBelow(); ++i) frame();
    ASSERT_TRUE(anyBelow());
    // The paused picture is darkened to about 0.41 of its light: a piece
    // shows there as its colour scaled down, channel by channel.
    const auto near = [](std::uint32_t shownRgb, std::uint32_t pieceRgb, int factor) {
        for (int shift : {0, 8, 16}) {
            const int want = static_cast<int>((pieceRgb >> shift) & 0xFF) * factor / 256;
            const int got = static_cast<int>((shownRgb >> shift) & 0xFF);
            if (got < want - 8 || got > want + 8) return false;
        }
        return true;
    };
    for (bool paused : {true, false}) {
        context().input.setPlayPaused(paused);
        frame();
        for (const FlyingPiece& f : board().flyingPieces()) {
            if (!belowTheCells(f)) continue;
            const std::uint32_t at = shown(static_cast<int>(f.x) + 27, static_cast<int>(f.y) + 10);
            const bool seen = near(at, pictureColour(f.picture), paused ? 106 : 256);
            EXPECT_EQ(seen, !paused) << f.x << "," << f.y << " shows " << std::hex << at;
        }
    }
}

TEST_F(EatingTest, TheLevelBannerDropsInOverTheBoardAndFliesAway) {
    board().startNewGame(velmora::GameMode::Untimed);
    const int w = kBannerWidth;
    const int h = kBannerHeight;
    bool seen = false;
    for (int i = 0; i < 400 && board().state() == PlayState::LevelStarting; ++i) {
        frame();
        const Banner& b = board().banner(0);
        const int x = static_cast<int>(b.x) + w / 2;
        const int y = static_cast<int>(b.y) + h / 2;
        if (y >= 0 && y < 480) {
            ASSERT_EQ(shown(x, y), pictureColour(90)) << "frame " << i;
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(board().state(), PlayState::Playing);
    EXPECT_EQ(static_cast<int>(board().banner(0).x), (432 - w) / 2 + 184);

    frames(300);  // the delay, then the flight off the screen
    EXPECT_GE(board().banner(0).y, 480.0f);
    for (int y = 0; y < 480; y += 2)
        for (int x = 170; x < 640; x += 2) ASSERT_NE(shown(x, y), pictureColour(90));
}

}  // namespace
}  // namespace play_test
