// Presenting only what changed shows the player the same pictures as
// presenting every frame whole: a first run through the menu, the name
// entry and the help into a game, with the pointer moving over the board
// and a piece picked, played both ways and compared frame by frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "framework/core/dd_surface.h"
#include "framework/core/frame_damage.h"
#include "framework/core/window.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/board/game_board.h"
#include "game/screen/game_screen.h"

namespace {

using velmora::DialogSlot;

class PartialPresentTest : public GameRunTest {
protected:
    PartialPresentTest() : before_(qf::frame::partialPresent()) {
        qf::frame::setPartialPresent(true);
    }
    ~PartialPresentTest() override { qf::frame::setPartialPresent(before_); }

    // What the window shows after this frame, as one number.
    void check(const qf::platform::PresentedFrame& shown) {
        if (!shown.whole) ++partial_;
        if (!shown.whole && shown.changed.empty()) ++unchanged_;
        std::uint64_t h = 14695981039346656037ull;
        const std::size_t row = static_cast<std::size_t>(shown.width) * 4;
        for (int y = 0; y < shown.height; ++y) {
            const std::uint8_t* p = shown.pixels.data() + y * shown.pitch;
            for (std::size_t i = 0; i < row; ++i) h = (h ^ p[i]) * 1099511628211ull;
        }
        shown_.push_back(h);
    }

    // The pictures a first run shows on `width` by `height` pixels (mixed
    // at that many times the picture's size), frame by frame.
    std::vector<std::uint64_t> play(bool partial, int width, int height) {
        qf::frame::setPartialPresent(partial);
        // A first run: a settings folder of its own, empty.
        const std::filesystem::path folder =
            folder_ / (std::string(partial ? "partial" : "whole") + std::to_string(width));
        testStore().setFolder(folder.string());
        std::srand(1);  // the game's random deal, as at a program's start
        step_ = playFrames_ = partial_ = unchanged_ = 0;
        shown_.clear();
        platform.setDrawableSize(width, height);
        platform.setFrameHistory(0);
        platform.setPresentHook([this, width](const qf::platform::PresentedFrame& f) {
            EXPECT_EQ(f.width, width);
            check(f);
            act();
        });
        EXPECT_EQ(runGame(), 0);
        EXPECT_EQ(playFrames_, 160) << "the game was not reached";
        return shown_;
    }

    // The next thing a player does once the screen shows what it waits for.
    void act() {
        const DialogSlot slot = context().dialogs->openDialogSlot();
        switch (step_) {
            case 0:
                if (slot == velmora::kMainMenuSlot) step(1, [&] { clickNow(320, 201); });
                break;
            case 1:
                if (slot == velmora::kNameEntrySlot) {
                    for (char c : std::string("Ann")) typeNow(std::toupper(c), c);
                    step(2, [&] { typeNow(13, 13); });
                }
                break;
            case 2:
                if (slot == velmora::kHelpSlot) step(3, [&] { clickNow(477, 418); });
                break;
            case 3:
                // The game the mode choice offers.
                if (slot == velmora::kModeSlot) step(4, [&] { clickNow(235, 341); });
                break;
            default:
                if (slot != velmora::kNoDialog) break;
                // On the board: rest over one piece, wander, pick another.
                ++playFrames_;
                if (playFrames_ == 10) moveNow(CGameBoard::kLeft + 80, CGameBoard::kTop + 80);
                if (playFrames_ > 60 && playFrames_ < 90)
                    moveNow(CGameBoard::kLeft + 8 * playFrames_ - 480, CGameBoard::kTop + 200);
                if (playFrames_ == 100) clickNow(CGameBoard::kLeft + 140, CGameBoard::kTop + 300);
                if (playFrames_ == 160) closeNow();
                break;
        }
    }

    void moveNow(int x, int y) { platform.post(message(MessageKind::MouseMove, x, y)); }

    template <class Action>
    void step(int next, Action action) {
        action();
        step_ = next;
    }

    bool before_;
    int step_ = 0;
    int playFrames_ = 0;
    int partial_ = 0;
    int unchanged_ = 0;
    std::vector<std::uint64_t> shown_;
};

TEST_F(PartialPresentTest, ShowsWhatTheWholePathShows) {
    // At 1x through the tile compare into the primary; larger, the mixing
    // surface's changed tiles straight to the window. At 3x the frame's
    // tiles do not line up with the picture's, which the parts of a
    // damaged tile (a turning piece's few pixels) are cut to.
    const struct { int width, height; } sizes[] = {{640, 480}, {1280, 960}, {1920, 1440}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        const std::vector<std::uint64_t> whole = play(false, size.width, size.height);
        EXPECT_EQ(partial_, 0);
        const std::vector<std::uint64_t> inPart = play(true, size.width, size.height);
        ASSERT_EQ(inPart.size(), whole.size());
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (inPart[i] != whole[i] && ++differing <= 3)
                ADD_FAILURE() << "frame " << i << " differs";
        }
        EXPECT_EQ(differing, 0);
        // Most frames were sent in part, and resting ones not at all.
        EXPECT_GT(partial_, static_cast<int>(inPart.size()) / 2);
        EXPECT_GT(unchanged_, 0);
    }
}

}  // namespace
