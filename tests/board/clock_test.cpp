// The board's clock: the same game at 30, 60, 144 and 240 frames a second
// drains the timed bar and moves the pieces alike.
#include <cmath>
#include <functional>
#include <memory>

#include "board/board_fixture.h"

namespace {

using ClockTest = BoardTest;

constexpr int kRates[] = {30, 60, 144, 240};

// Runs `seconds` of frames at `rate` a second through the frame entry;
// `sample` is called every sixth of a second, a time that every one of the
// rates reaches on a frame's end.
void runAt(CGameBoard& b, int rate, int seconds, const std::function<void(int)>& sample = {}) {
    const float frameMs = 1000.0f / static_cast<float>(rate);
    const int perSample = rate / 6 > 0 && rate % 6 == 0 ? rate / 6 : 0;
    for (int frame = 1; frame <= rate * seconds; ++frame) {
        b.advance(frameMs);
        if (sample && perSample && frame % perSample == 0) sample(frame / perSample);
    }
}

TEST_F(ClockTest, TimedBarDrainsAlikeAtEveryRate) {
    struct Case {
        int level, start;
        double perSecond;  // what a second drains
    } cases[] = {
        {0, 45000, 1000.0 / 3.0},
        {15, 120000, 1000.0 / 3.0 + 1000.0},
        {31, 199000, 1000.0 / 3.0 + 2000.0},
    };
    for (const Case& c : cases) {
        for (int rate : kRates) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << rate << " Hz");
            resume({.layout = oneMove(), .mode = 1, .level = c.level, .timeBar = c.start});
            const int seconds = static_cast<int>(0.9 * c.start / c.perSecond) < 60
                                    ? static_cast<int>(0.9 * c.start / c.perSecond)
                                    : 60;
            runAt(board, rate, seconds);
            ASSERT_EQ(board.state(), CGameBoard::Playing);
            const double drained = c.start - board.timeBar();
            EXPECT_NEAR(drained, c.perSecond * seconds, 0.01 * c.perSecond * seconds);
        }
    }
}

TEST_F(ClockTest, DealFallsAndSettlesAlikeAtEveryRate) {
    // Where every piece is, every sixth of a second of the deal's fall, and
    // when play starts.
    struct Run {
        std::vector<std::array<float, 64>> heights;
        int playsAt = -1;  // the sample at which the level banner rested
    };
    const auto run = [&](int rate) {
        Run out;
        CGameBoard b{&hooks, &temp.store()};
        b.startNewGame(0);
        runAt(b, rate, 4, [&](int n) {
            std::array<float, 64> h{};
            for (int i = 0; i < 64; ++i) h[i] = b.piece(i / 8, i % 8).y;
            out.heights.push_back(h);
            if (out.playsAt < 0 && b.state() == CGameBoard::Playing) out.playsAt = n;
        });
        b.flushSaves();
        return out;
    };
    const Run reference = run(60);
    ASSERT_GT(reference.playsAt, 0);
    for (int rate : kRates) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        const Run r = run(rate);
        ASSERT_EQ(r.heights.size(), reference.heights.size());
        EXPECT_EQ(r.playsAt, reference.playsAt);
        float worst = 0.0f;
        for (std::size_t n = 0; n < r.heights.size(); ++n) {
            for (int i = 0; i < 64; ++i) {
                worst = std::max(worst, std::fabs(r.heights[n][i] - reference.heights[n][i]));
            }
        }
        EXPECT_LE(worst, 1.0f);  // pixels, out of a fall of over 800
    }
}

TEST_F(ClockTest, StepsCarryTheRestOfAFrame) {
    // A swap turns half a turn in 314 milliseconds of steps, at any rate
    // and however unevenly the frames come.
    struct Case {
        const char* name;
        std::vector<float> frames;  // repeated
    } cases[] = {
        {"60 Hz", {1000.0f / 60.0f}},
        {"early and late", {15.0f, 18.3f}},
        {"uneven", {5.0f, 30.0f, 2.0f, 9.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resume({.layout = oneMove()});
        press(3, 2);
        press(2, 2);
        ASSERT_TRUE(board.swapRunning());
        float elapsed = 0.0f;
        for (std::size_t i = 0; board.swapRunning() && elapsed < 2000.0f; ++i) {
            const float t = c.frames[i % c.frames.size()];
            board.advance(t);
            elapsed += t;
        }
        // 19 steps of 1/60 s turn 3.17 of the 3.14 a half turn needs.
        EXPECT_NEAR(elapsed, 19 * CGameBoard::kStepMs, 30.0f);
    }
}

}  // namespace
