// A whole Power game played through the window by the scripted player:
// chosen in the mode choice, played until its bar runs out, and recorded
// in its own table and statistics, not the other modes'.
#include <gtest/gtest.h>

#include <string>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/board/game_board.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/records_dialog.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/mode_statistics.h"
#include "game/persistence/records_table.h"
#include "game/screen/game_screen.h"
#include "support/swap_finder.h"

namespace {

using velmora::DialogSlot;

// Where the run clicks, in the order the dialogs come up. The name entry has no position here
// because it is answered by typing.
constexpr int kNewGameX = 320, kNewGameY = 201;
constexpr int kHelpOkX = 477, kHelpOkY = 418;
constexpr int kMessageOkX = 319, kMessageOkY = 278;
constexpr int kPowerModeX = 195, kPowerModeY = 127;  // over the other three
constexpr int kPlayX = 235, kPlayY = 341;
// The player makes this many moves, then lets the bar run out.
constexpr int kMoves = 20;

class PowerGameTest : public GameRunTest {
protected:
    CGameBoard& board() { return context().gameScreen->board(); }

    // Runs once for each presented frame and does at most one step's work. Each step first checks
    // which dialog is open, so no click is posted before its target shows.
    void act() {
        if (++frames_ > 200000) {
            ADD_FAILURE() << "the run did not finish; step " << step_;
            closeNow();
            // Setting kDone lets the test's later checks run too, so it is the failure added above
            // that marks a stuck run.
            step_ = kDone;
            return;
        }
        const DialogSlot slot = context().dialogs->openDialogSlot();
        switch (step_) {
            case kStart:
                if (slot == velmora::kMainMenuSlot)
                    next(kNaming, [&] { clickNow(kNewGameX, kNewGameY); });
                break;
            case kNaming:
                if (slot == velmora::kNameEntrySlot) {
                    // Sends the upper-case key code with the character itself, so 'n' goes out as
                    // 'N' and 'n'. The records are later searched for this same name.
                    for (char c : std::string("Ann")) typeNow(std::toupper(c), c);
                    next(kHelp, [&] { typeNow(13, 13); });
                }
                break;
            case kHelp:
                if (slot == velmora::kHelpSlot)
                    next(kChoosing, [&] { clickNow(kHelpOkX, kHelpOkY); });
                break;
            case kChoosing:
                if (slot == velmora::kModeSlot) {
                    // Both clicks are posted in one frame, and their order matters: the mode has
                    // to be picked before Play starts the game.
                    next(kPlaying, [&] {
                        clickNow(kPowerModeX, kPowerModeY);
                        clickNow(kPlayX, kPlayY);
                    });
                }
                break;
            case kPlaying:
                if (slot == velmora::kTimeOverSlot) {
                    // Read before OK is clicked, while the board still holds the finished game.
                    // These values are later compared with what was stored.
                    score_ = board().score();
                    mode_ = velmora::modeNumber(board().mode());
                    foods_ = board().foodsEaten();
                    next(kEnded, [&] { clickNow(kMessageOkX, kMessageOkY); });
                } else if (slot == velmora::kNoMovesSlot) {
                    ADD_FAILURE() << "the Power game ended for want of a move";
                    // Once kMoves moves are made no branch applies, and the frames pass untouched
                    // until the time-over dialog opens.
                    next(kDone, [&] { closeNow(); });
                } else if (slot == velmora::kNoDialog && moves_ < kMoves) {
                    BotClicks c;
                    // With no swap to offer in this frame, the player tries again in the next one.
                    // A move is counted only when both of its clicks are posted.
                    if (!nextBotClicks(board(), &c)) return;
                    clickNow(c.x1, c.y1);
                    clickNow(c.x2, c.y2);
                    ++moves_;
                }
                break;
            case kEnded:
                // The main menu is accepted too, so a run that skips the records ends at once with
                // shownMode_ at -1 and fails that check, instead of running on to the frame cap.
                if (slot == velmora::kRecordsSlot || slot == velmora::kMainMenuSlot) {
                    auto* records =
                        context().dialogs->installedDialogAs<CRecordsDialog>(velmora::kRecordsSlot);
                    shownMode_ = slot == velmora::kRecordsSlot ? records->shownMode() : -1;
                    next(kDone, [&] { closeNow(); });
                }
                break;
            case kDone:
                break;
        }
    }

    template <class Action>
    void next(int step, Action action) {
        action();
        step_ = step;
    }

    // Listed in the order the run passes through them. The failure message prints the number, so a
    // run stuck at step 4 was still playing.
    enum { kStart, kNaming, kHelp, kChoosing, kPlaying, kEnded, kDone };
    int step_ = kStart;
    int frames_ = 0;
    int moves_ = 0;
    int score_ = 0;
    int mode_ = -1;
    int foods_ = 0;
    int shownMode_ = -1;
};

TEST_F(PowerGameTest, ChosenPlayedToTheEndOfItsBarAndRecordedApart) {
    platform.setCalendarTime(1700000000);
    // The counter moves by a set step for each frame, so the bar's running out depends on frames
    // shown and not on the speed of the machine.
    platform.setCounterStepPerFrame(40000);
    platform.setPresentHook([this](const qf::platform::PresentedFrame&) { act(); });
    EXPECT_EQ(runGame(), 0);
    // The checks below use values gathered along the way, which mean nothing if the run stopped
    // early.
    ASSERT_EQ(step_, kDone);
    RecordProperty("score", score_);
    RecordProperty("frames", frames_);

    EXPECT_EQ(mode_, velmora::modeNumber(velmora::GameMode::Power));
    EXPECT_EQ(moves_, kMoves);
    EXPECT_EQ(velmora::readModeChoice(testStore()), velmora::GameMode::Power);
    EXPECT_EQ(shownMode_, velmora::modeNumber(velmora::GameMode::Power))
        << "the records open on the Power table";
    // Loaded afresh from the store, so this checks what was written and not what the dialog held.
    // Score and name must match in the same entry.
    RecordsTable power;
    power.loadRecords(testStore(), velmora::modeNumber(velmora::GameMode::Power));
    bool found = false;
    for (int i = 0; i < power.count; ++i)
        found |= power.entries[i].score == score_ && std::string(power.entries[i].name) == "Ann";
    EXPECT_TRUE(found) << score_;
    for (int mode : {0, 1, 2}) {  // the other modes' tables
        RecordsTable other;
        other.loadRecords(testStore(), mode);
        for (int i = 0; i < other.count; ++i) EXPECT_STRNE(other.entries[i].name, "Ann") << mode;
    }
    velmora::Statistics statistics;
    // Stops the test if nothing was read, since the counts below would then say nothing about the
    // game.
    ASSERT_EQ(velmora::readStatistics(statistics, testStore()), velmora::StatisticsState::Read);
    const velmora::ModeStatistics& s = statistics[velmora::modeNumber(velmora::GameMode::Power)];
    EXPECT_EQ(s.gamesPlayed, 1);
    EXPECT_EQ(s.bestScore, score_);
    EXPECT_EQ(s.foodsEaten, foods_);
    // A lower bound: 20 moves at three foods or more each give at least 60. The exact count is
    // compared with the board's own just above.
    EXPECT_GE(s.foodsEaten, 3 * kMoves);
    EXPECT_EQ(statistics[velmora::modeNumber(velmora::GameMode::HiddenPieces)].gamesPlayed, 0);
}

}  // namespace
