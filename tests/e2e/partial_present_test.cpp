// Presenting only what changed shows the player the same pictures as
// presenting every frame whole: a first run through the menu, the name
// entry and the help into a game, with the pointer moving over the board
// and a piece picked, compared frame by frame with the finished picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e/game_run_fixture.h"
#include "framework/core/dd_surface.h"
#include "framework/core/frame_damage.h"
#include "framework/core/window.h"
#include "game/common/globals.h"
#include "game/dialogs/dialog_switch.h"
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

    // The finished picture the whole path would have sent this frame.
    static const QF_ddSurface* finished() {
        CGameScreen* screen = velmora::globals().gameScreen;
        auto* impl = screen ? implOf<QF_ScreenI>(screen) : nullptr;
        _QF_WindowI* window = impl ? impl->getWindow() : nullptr;
        return window ? window->getMixingSurface() : nullptr;
    }

    void check(const qf::platform::PresentedFrame& shown) {
        ++frames_;
        if (!shown.whole) ++partial_;
        if (!shown.whole && shown.changed.empty()) ++unchanged_;
        const QF_ddSurface* picture = finished();
        if (!picture || mismatches_ > 3) return;
        const std::size_t row = static_cast<std::size_t>(shown.width) * 4;
        for (int y = 0; y < shown.height; ++y) {
            if (std::memcmp(shown.pixels.data() + y * shown.pitch,
                            picture->pixels() + y * picture->getPitch(), row) != 0) {
                ADD_FAILURE() << "frame " << frames_ << " differs from row " << y;
                ++mismatches_;
                return;
            }
        }
    }

    // The next thing a player does once the screen shows what it waits for.
    void act() {
        const DialogSlot slot = velmora::openDialogSlot();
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
                if (slot == velmora::kHelpSlot) step(3, [&] { clickNow(319, 418); });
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
    int frames_ = 0;
    int partial_ = 0;
    int unchanged_ = 0;
    int mismatches_ = 0;
};

TEST_F(PartialPresentTest, ShowsWhatTheWholePathShows) {
    platform.setFrameHistory(0);
    platform.setPresentHook([this](const qf::platform::PresentedFrame& f) {
        check(f);
        act();
    });
    EXPECT_EQ(velmora::gameMain(nullptr), 0);
    EXPECT_EQ(playFrames_, 160) << "the game was not reached";
    EXPECT_EQ(mismatches_, 0);
    // Most frames were sent in part, and resting ones not at all.
    EXPECT_GT(partial_, frames_ / 2);
    EXPECT_GT(unchanged_, 0);
}

}  // namespace
