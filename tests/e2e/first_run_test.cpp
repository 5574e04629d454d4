// A new player's first run, played through the window as a player would:
// New Game, the name entry, the help, the mode, a whole game by a scripted player,
// and the records with the new entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/common/game_context.h"
#include "game/board/game_board.h"
#include "game/dialogs/records_dialog.h"
#include "game/persistence/records_table.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/screen/game_screen.h"
#include "support/swap_finder.h"
#include "game/dialogs/dialog_switch.h"

namespace {

using velmora::DialogSlot;

// Screen positions of the buttons the player presses (their middles).
constexpr int kNewGameX = 320, kNewGameY = 201;
constexpr int kRecordsX = 320, kRecordsY = 281;
constexpr int kHelpOkX = 477, kHelpOkY = 418;
constexpr int kBottomOkX = 319, kBottomOkY = 418;  // the records' Close
constexpr int kMessageOkX = 319, kMessageOkY = 278;
// The records column's top-left corner and row height on the screen.
constexpr int kColumnX = 121, kColumnY = 79, kRowHeight = 26;
constexpr int kPlayX = 235, kPlayY = 341;              // the mode choice's Play
constexpr int kHiddenModeX = 195, kHiddenModeY = 277;  // and its hidden-piece game

constexpr std::uint32_t kNewestColour = 0x9A7D0B;
constexpr std::uint32_t kStripeColours[] = {0x2A8026, 0x14A00E};

class FirstRunTest : public GameRunTest {
protected:
    CGameBoard& board() { return context().gameScreen->board(); }

    // One frame of the scripted player: the next thing a player does, as
    // soon as the screen shows what it waits for.
    void act(const qf::platform::PresentedFrame& frame) {
        if (++frames_ > 300000) {
            ADD_FAILURE() << "the run did not finish; step " << step_ << " slot "
                          << context().dialogs->openDialogSlot();
            closeNow();
            return;
        }
        const DialogSlot slot = context().dialogs->openDialogSlot();
        switch (step_) {
            case kStart:
                if (slot == velmora::kMainMenuSlot)
                    next(kAskedName, [&] { clickNow(kNewGameX, kNewGameY); });
                break;
            case kAskedName:
                if (slot == velmora::kNameEntrySlot) {
                    for (char c : std::string("Ann")) typeNow(std::toupper(c), c);
                    next(kNamed, [&] { typeNow(13, 13); });
                }
                break;
            case kNamed:
                if (slot == velmora::kHelpSlot)
                    next(kChoosing, [&] { clickNow(kHelpOkX, kHelpOkY); });
                break;
            case kChoosing:
                // The relaxed game is offered first; this player takes the
                // hidden-piece one, whose game ends within the test's frames.
                if (slot == velmora::kModeSlot) {
                    next(kPlaying, [&] {
                        clickNow(kHiddenModeX, kHiddenModeY);
                        clickNow(kPlayX, kPlayY);
                    });
                }
                break;
            case kPlaying:
                if (slot == velmora::kNoMovesSlot || slot == velmora::kTimeOverSlot) {
                    score_ = board().score();
                    next(kEnded, [&] { clickNow(kMessageOkX, kMessageOkY); });
                } else if (slot == velmora::kNoDialog) {
                    play();
                }
                break;
            case kEnded:
                if (slot == velmora::kMainMenuSlot) {
                    ADD_FAILURE() << "score " << score_ << " did not enter the table";
                    closeNow();
                    step_ = kDone;
                } else if (slot == velmora::kRecordsSlot) {
                    newestRow_ = rowOf(score_);
                    firstColour_ = rowColour(frame, newestRow_);
                    next(kReopen, [&] { clickNow(kBottomOkX, kBottomOkY); });
                }
                break;
            case kReopen:
                if (slot == velmora::kMainMenuSlot)
                    next(kReopened, [&] { clickNow(kRecordsX, kRecordsY); });
                break;
            case kReopened:
                if (slot == velmora::kRecordsSlot && newestRow_ >= 0) {
                    secondColour_ = rowColour(frame, newestRow_);
                    next(kDone, [&] { closeNow(); });
                }
                break;
            case kDone:
                break;
        }
    }

    // Swaps as soon as the board rests, one swap at a time.
    void play() {
        BotClicks c;
        if (!nextBotClicks(board(), &c)) return;
        clickNow(c.x1, c.y1);
        clickNow(c.x2, c.y2);
    }

    int rowOf(int score) const {
        auto* dialog = context().dialogs->installedDialogAs<CRecordsDialog>(velmora::kRecordsSlot);
        for (int i = 0; i < kRecordCount; ++i) {
            if (dialog->row(i).score == score && dialog->row(i).name == "Ann") return i;
        }
        return -1;
    }

    static std::uint32_t rowColour(const qf::platform::PresentedFrame& frame, int row) {
        return row < 0 ? 0 : frame.rgb(kColumnX + 1, kColumnY + kRowHeight * row + 1);
    }

    template <class Action>
    void next(int step, Action action) {
        action();
        step_ = step;
    }

    enum { kStart, kAskedName, kNamed, kChoosing, kPlaying, kEnded, kReopen, kReopened, kDone };
    int step_ = kStart;
    int frames_ = 0;
    int score_ = 0;
    int newestRow_ = -1;
    std::uint32_t firstColour_ = 0;
    std::uint32_t secondColour_ = 0;
};

TEST_F(FirstRunTest, NameHelpAWholeGameAndTheRecordHighlightedOnce) {
    platform.setCalendarTime(1700000000);
    // A whole game in 40 ms frames: the same game in fewer frames, so that
    // it stays short under the sanitizers.
    platform.setCounterStepPerFrame(40000);
    platform.setPresentHook([this](const qf::platform::PresentedFrame& f) { act(f); });
    EXPECT_EQ(runGame(), 0);
    ASSERT_EQ(step_, kDone);

    RecordProperty("score", score_);
    RecordProperty("frames", frames_);
    ASSERT_GE(newestRow_, 0) << "no row shows Ann's " << score_;
    EXPECT_EQ(firstColour_, kNewestColour) << std::hex << firstColour_;
    EXPECT_EQ(secondColour_, kStripeColours[newestRow_ % 2]) << std::hex << secondColour_;

    char name[256] = {};
    velmora::readPlayerName(name, sizeof name, testStore());
    EXPECT_STREQ(name, "Ann");
    RecordsTable table;
    table.loadRecords(testStore());
    EXPECT_EQ(table.newest, -1) << "saved striped after it was shown";
    EXPECT_EQ(table.entries[newestRow_].score, score_);
    EXPECT_STREQ(table.entries[newestRow_].name, "Ann");
    velmora::OptionsRecord options;
    ASSERT_TRUE(velmora::readOptions(options, testStore())) << "the help's close stores its choice";
    EXPECT_EQ(options.showHelp, 1);
}

}  // namespace
