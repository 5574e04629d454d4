// A paused game, whichever way it was paused (P, the pad's Start, leaving
// the window), takes no move and no hint, hides its board and waits for
// the player to play on; nothing pressed under the pause plays out after.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/board/game_board.h"
#include "game/common/game_context.h"
#include "game/common/input_hub.h"
#include "game/dialogs/dialog_switch.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"

namespace {

namespace vk = qf::platform;
using velmora::DialogSlot;

// Each value drives one run of the test below. It decides how the game is paused, which dialog
// must then be open and how play is resumed.
enum class Way { P, Start, LeavingTheWindow };

// Gives each run its name suffix, so a failure names the way of pausing rather than an index.
// GoogleTest needs these names unique and without spaces.
std::string nameOf(const testing::TestParamInfo<Way>& info) {
    switch (info.param) {
        case Way::P:
            return "P";
        case Way::Start:
            return "Start";
        case Way::LeavingTheWindow:
            return "LeavingTheWindow";
    }
    return "unknown";
}

// The board's top and bottom rows, where neither the menu, its title nor
// the pause stands: what a player could study.
std::vector<std::uint32_t> openRows(const qf::platform::PresentedFrame& f) {
    std::vector<std::uint32_t> out;
    // The three upper rows skip x from 140 to 499, where the title stands, and the three lower
    // rows are sampled across. The order of samples is fixed, so two frames compare element by
    // element.
    for (int y : {10, 34, 58, 388, 412, 436})
        for (int x = CGameBoard::kLeft + 2; x < 616; x += 3) {
            const bool underTitle = y < 110 && x >= 140 && x < 500;
            if (!underTitle) out.push_back(f.rgb(x, y));
        }
    return out;
}

class PauseTest : public GameRunTest, public testing::WithParamInterface<Way> {
protected:
    CGameBoard& board() { return *context().board; }
    DialogSlot slot() const { return context().dialogs->openDialogSlot(); }

    void press(int x, int y) {
        for (MessageKind kind : {MessageKind::LButtonDown, MessageKind::LButtonUp})
            platform.post(message(kind, x, y));
    }

    // Calls step once for each presented frame until it returns false or the limit is passed. With
    // a limit of 3000, frame 3001 records a failure and closes the game, so a stuck run ends.
    void run(std::function<bool(const qf::platform::PresentedFrame&)> step, int limit) {
        platform.setPresentHook([&, step](const qf::platform::PresentedFrame& f) {
            // Frames may still be presented after closeNow, and step must not act on them.
            if (done_) return;
            if (++frames_ > limit) {
                ADD_FAILURE() << "gave up at slot " << slot();
                done_ = true;
            } else if (!step(f)) {
                done_ = true;
            }
            if (done_) closeNow();
        });
        EXPECT_EQ(runGame(), 0);
    }

    int frames_ = 0;
    bool done_ = false;
};

TEST_P(PauseTest, TakesNoMoveNorHintHidesTheBoardAndPlaysOnWhenAsked) {
    // Step 1 below answers only the mode choice. A help or name dialog would hold it there until
    // the frame limit, so both are settled in the store before the run.
    velmora::OptionsRecord stored;
    stored.showHelp = 0;
    ASSERT_TRUE(velmora::writeOptions(stored, testStore()));
    velmora::writePlayerName("Pat", testStore());
    const Way way = GetParam();
    int step = 0;
    int wait = 0;
    int score = 0;
    int bar = 0;
    std::vector<std::uint32_t> emptyBoard;
    run(
        [&](const qf::platform::PresentedFrame& f) {
            // Lets frames pass between steps. A wait of 40 set in frame n is used up by frames n+1
            // to n+40, and the next step runs in frame n+41.
            if (wait > 0) {
                --wait;
                return true;
            }
            switch (step) {
                case 0:
                    // Returning true here skips the increment of step, so the same step is tried
                    // again on the next frame. Only a break moves on.
                    if (slot() != velmora::kMainMenuSlot) return true;
                    emptyBoard = openRows(f);  // no game dealt yet
                    key(vk::VK_RETURN);        // New Game
                    break;
                case 1:
                    if (slot() == velmora::kModeSlot) key(vk::VK_RETURN);  // Play
                    if (slot() != velmora::kNoDialog) return true;
                    // Starts over in Timed mode whatever the mode choice offered, because the
                    // later steps compare the time bar.
                    board().startNewGame(velmora::GameMode::Timed);
                    break;
                case 2: {
                    // With the board settled and a hint available, a swap or hint that fails to
                    // happen can be put down to the pause and not to a busy board.
                    if (board().state() != PlayState::Playing || !board().hintAvailable() ||
                        !board().isSettled())
                        return true;
                    score = board().score();
                    bar = board().timeBar();
                    if (way == Way::P) key('P');
                    if (way == Way::Start) pad(vk::PAD_START);
                    if (way == Way::LeavingTheWindow)
                        platform.post(message(MessageKind::Deactivate));
                    // A swap (in the top row, clear of every dialog), the hint
                    // button, H and the pad's X, all under the pause.
                    press(CGameBoard::kLeft + 27, CGameBoard::kTop + 27);
                    press(CGameBoard::kLeft + 81, CGameBoard::kTop + 27);
                    press(40, 232);
                    key('H');
                    pad(vk::PAD_X);
                    // Posted after the presses, so they arrive while the window is inactive.
                    // Coming back must not resume play by itself: step 3 still expects the pause.
                    if (way == Way::LeavingTheWindow) platform.post(message(MessageKind::Activate));
                    wait = 40;
                    break;
                }
                case 3:
                    EXPECT_TRUE(context().input.playPaused());
                    // Start pauses by opening the main menu, while the other two ways open the
                    // pause dialog.
                    EXPECT_EQ(slot(),
                              way == Way::Start ? velmora::kMainMenuSlot : velmora::kPauseSlot);
                    EXPECT_EQ(board().score(), score) << "no hint charged";
                    EXPECT_EQ(board().timeBar(), bar) << "the clock stands";
                    EXPECT_FALSE(board().swapRunning());
                    EXPECT_FALSE(board().firstSelection().isSet());
                    EXPECT_TRUE(openRows(f) == emptyBoard) << "the pieces are hidden";
                    // Play on: P, Start, or the Resume button.
                    if (way == Way::P) key('P');
                    if (way == Way::Start) pad(vk::PAD_START);
                    if (way == Way::LeavingTheWindow) press(400, 280);
                    wait = 5;
                    break;
                case 4:
                    EXPECT_EQ(slot(), velmora::kNoDialog);
                    EXPECT_FALSE(context().input.playPaused());
                    EXPECT_FALSE(board().swapRunning()) << "nothing queued plays out";
                    EXPECT_FALSE(board().firstSelection().isSet());
                    EXPECT_EQ(board().score(), score);
                    // The bar has to fall below its value from before the pause within the few
                    // frames waited.
                    EXPECT_LT(board().timeBar(), bar) << "the clock runs again";
                    EXPECT_FALSE(openRows(f) == emptyBoard) << "the pieces show again";
                    // Ends the run without the increment, so step stays at 4, the value checked
                    // after the run.
                    return false;
            }
            ++step;
            return true;
        },
        3000);
    EXPECT_EQ(step, 4);
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseTest,
                         testing::Values(Way::P, Way::Start, Way::LeavingTheWindow), nameOf);

}  // namespace
