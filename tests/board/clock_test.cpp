// The board's clock: the same game at 30, 60, 144 and 240 frames a second
// drains the timed bar and moves the pieces alike.
#include <cmath>
#include <functional>
#include <limits>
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
            ASSERT_EQ(board.state(), PlayState::Playing);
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
        b.startNewGame(velmora::GameMode::Untimed);
        runAt(b, rate, 4, [&](int n) {
            std::array<float, 64> h{};
            for (int i = 0; i < 64; ++i) h[i] = b.piece(i / 8, i % 8).y;
            out.heights.push_back(h);
            if (out.playsAt < 0 && b.state() == PlayState::Playing) out.playsAt = n;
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

// Hooks whose pointer rests where the test puts it.
class PointerHooks : public RecordingHooks {
public:
    bool cursorPosition(int* x, int* y) const override {
        *x = x_;
        *y = y_;
        return true;
    }
    void pointAt(int row, int column) {
        x_ = CGameBoard::kLeft + 54 * column + 27;
        y_ = CGameBoard::kTop + 54 * row + 27;
    }
    int x_ = 0, y_ = 0;
};

class StillTest : public BoardTest {
protected:
    PointerHooks pointer;
    CGameBoard b{&pointer, &temp.store()};

    void resumeB(const DealtBoard& dealt) {
        b.flushSaves();
        ASSERT_TRUE(writeSavedGame(savedGameOf(dealt), temp.store()));
        b.continueSavedGame();
        for (int i = 0; i < 60; ++i) b.advance(CGameBoard::kStepMs);  // the restored pieces settle
    }
    void pressB(int row, int column) {
        b.click(CGameBoard::kLeft + 54 * column + 27, CGameBoard::kTop + 54 * row + 27);
    }
};

TEST_F(StillTest, NothingDueOnlyWhileNothingMoves) {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        int mode;
        std::function<void()> act;
        float least, most;
    } cases[] = {
        {"a resting board", 0, [] {}, kNever, kNever},
        {"the pointer on a piece: its hover turn", 0, [&] { pointer.pointAt(2, 2); }, 1.0f, 134.0f},
        {"the hint's sparkle", 0, [&] { b.giveHint(); }, 1.0f, 117.0f},
        {"a dialog over the board", 0, [&] { pointer.dialogOpen = true; }, kNever, kNever},
        {"the timed bar", 1, [] {}, 0.0f, 0.0f},
        {"a swap", 0, [&] { pressB(3, 2), pressB(2, 2); }, 0.0f, 0.0f},
        // Last: a restored board keeps the pieces in flight.
        {"a piece eaten: it flies, those above fall", 0, [&] { b.eatPiece(5, 5); }, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pointer.x_ = pointer.y_ = 0;
        pointer.dialogOpen = false;
        resumeB({.layout = oneMove(), .mode = c.mode, .timeBar = 20000});
        c.act();
        b.advance(CGameBoard::kStepMs);
        EXPECT_GE(b.stillFor(), c.least);
        EXPECT_LE(b.stillFor(), c.most);
    }
}

TEST_F(StillTest, ALoopThatSleepsUntilTheChangeSeesItWhenFramesWouldHave) {
    // The hover frame's turns over three seconds, at 60 frames a second and
    // by a loop that waits as long as stillFor says between frames.
    const auto turns = [&](bool sleeping) {
        pointer.x_ = pointer.y_ = 0;
        resumeB({.layout = oneMove()});
        // The pointer comes: that input wakes a sleeping loop for a frame.
        pointer.pointAt(4, 4);
        b.advance(CGameBoard::kStepMs);
        std::vector<int> at;  // milliseconds
        int last = b.piece(4, 4).hoverFrame;
        float now = 0.0f;
        while (now < 3000.0f) {
            float t = CGameBoard::kStepMs;
            if (sleeping && b.stillFor() > t) t = b.stillFor();
            b.advance(t);
            now += t;
            if (b.piece(4, 4).hoverFrame != last && now < 3000.0f)
                at.push_back(static_cast<int>(now));
            last = b.piece(4, 4).hoverFrame;
        }
        return at;
    };
    const std::vector<int> framed = turns(false);
    const std::vector<int> slept = turns(true);
    ASSERT_GE(framed.size(), 20u);
    ASSERT_EQ(slept.size(), framed.size());
    for (std::size_t i = 0; i < framed.size(); ++i) EXPECT_NEAR(slept[i], framed[i], 1) << i;
}

}  // namespace
