// A game of each mode started from the menu as a player would: the mode's
// own rules on the board, its end, and its score in that mode's table
// only. An old settings file's table shows under the hidden-piece mode.
#include <gtest/gtest.h>

#include <string>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/common/game_context.h"
#include "game/board/game_board.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/records_dialog.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/persistence/records_info.h"
#include "game/persistence/records_table.h"
#include "support/dealt_board.h"

namespace {

using velmora::DialogSlot;

// Screen positions of the buttons the player presses (their middles).
constexpr int kNewGameX = 320, kNewGameY = 201;
constexpr int kRecordsX = 320, kRecordsY = 281;
constexpr int kModeX = 195, kFirstModeY = 177, kModeStep = 50;  // the choice at 100, 95
constexpr int kPlayX = 235, kPlayY = 341;
constexpr int kMessageOkX = 319, kMessageOkY = 278;
constexpr int kTabX = 185, kTabY = 52, kTabStep = 136;  // the records at 80, 12
// Frames the bar is watched for, in play with nothing eaten.
constexpr int kWatchedFrames = 30;

class ModeGamesTest : public GameRunTest {
protected:
    ModeGamesTest() {
        // Straight from New Game to the choice: a stored name, no help.
        velmora::writePlayerName("Ann", testStore());
        velmora::OptionsRecord options;
        options.showHelp = 0;
        velmora::writeOptions(options, testStore());
    }

    CGameBoard& board() { return *context().board; }

    int hiddenPieces() {
        int n = 0;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                n += !board().piece(row, column).getRevealed();
        return n;
    }

    // One frame of the scripted player: a game of `mode_` to its end.
    void act() {
        if (++frames_ > 3000) {
            ADD_FAILURE() << "stuck at step " << step_ << ", slot "
                          << context().dialogs->openDialogSlot();
            closeNow();
            step_ = kDone;
            return;
        }
        const DialogSlot slot = context().dialogs->openDialogSlot();
        switch (step_) {
            case kMenu:
                if (slot == velmora::kMainMenuSlot)
                    next(kChoice, [&] { clickNow(kNewGameX, kNewGameY); });
                break;
            case kChoice:
                if (slot == velmora::kModeSlot)
                    next(kDealt, [&] {
                        clickNow(kModeX, kFirstModeY + kModeStep * mode_);
                        clickNow(kPlayX, kPlayY);
                    });
                break;
            case kDealt:
                if (slot == velmora::kNoDialog && board().inPlay()) {
                    modePlayed_ = velmora::modeNumber(board().mode());
                    hiddenAtDeal_ = hiddenPieces();
                    step_ = kPlaying;
                }
                break;
            case kPlaying:
                watchBar();
                if (calmFrames_ < kWatchedFrames) break;
                // A board without a move ends the game at once.
                board().resumeGame(savedGameOf(
                    {.layout = noMoves(), .mode = mode_, .score = score(), .timeBar = 20000}));
                step_ = kEnded;
                break;
            case kEnded:
                if (slot == velmora::kNoMovesSlot)
                    next(kRecords, [&] { clickNow(kMessageOkX, kMessageOkY); });
                break;
            case kRecords:
                if (slot == velmora::kMainMenuSlot) {
                    ADD_FAILURE() << "the score did not enter the table";
                    next(kDone, [&] { closeNow(); });
                } else if (slot == velmora::kRecordsSlot) {
                    auto* records =
                        context().dialogs->installedDialogAs<CRecordsDialog>(velmora::kRecordsSlot);
                    shownMode_ = records->shownMode();
                    for (int i = 0; i < kRecordCount; ++i)
                        if (records->row(i).score == score() && records->row(i).name == "Ann")
                            shownRow_ = i;
                    next(kDone, [&] { closeNow(); });
                }
                break;
            case kDone:
                break;
        }
    }

    // What the bar did in play in frames that ate nothing, with no piece
    // flying since the frame before (flying pieces hold the clock).
    void watchBar() {
        const bool calm = board().state() == PlayState::Playing && board().flyingPieces().empty();
        if (calm && wasCalm_ && board().score() == lastScore_) {
            ++calmFrames_;
            if (board().timeBar() < lastBar_) ++lowered_;
            if (board().timeBar() != lastBar_) ++changed_;
        }
        wasCalm_ = calm;
        lastScore_ = board().score();
        lastBar_ = board().timeBar();
    }

    int score() const { return 5000 + 10 * mode_; }
    void playAndCheck(int mode);

    template <class Action>
    void next(int step, Action action) {
        action();
        step_ = step;
    }

    enum { kMenu, kChoice, kDealt, kPlaying, kEnded, kRecords, kDone };
    int mode_ = 0;
    int step_ = kMenu;
    int frames_ = 0;
    int modePlayed_ = -1;
    int hiddenAtDeal_ = -1;
    bool wasCalm_ = false;
    int lastScore_ = 0;
    int lastBar_ = 0;
    int calmFrames_ = 0;
    int lowered_ = 0;
    int changed_ = 0;
    int shownMode_ = -1;
    int shownRow_ = -1;
};

// Plays a game of `mode` from the menu to its records, then looks at what
// every table holds.
void ModeGamesTest::playAndCheck(int mode) {
    mode_ = mode;
    platform.setCalendarTime(1700000000);
    platform.setPresentHook([this](const qf::platform::PresentedFrame&) { act(); });
    EXPECT_EQ(runGame(), 0);
    ASSERT_EQ(step_, kDone);
    EXPECT_EQ(modePlayed_, mode);
    EXPECT_EQ(shownMode_, mode) << "the records open on the mode just played";
    EXPECT_EQ(shownRow_, 0) << "its score at the top of that table";
    EXPECT_EQ(velmora::modeNumber(velmora::readModeChoice(testStore())), mode)
        << "offered first next time";
    for (int table = 0; table < 3; ++table) {
        SCOPED_TRACE(testing::Message() << "table of mode " << table);
        RecordsTable stored;
        ASSERT_TRUE(velmora::readRecordsInfo(stored, testStore(), table) || table != mode);
        bool holds = false;
        for (int i = 0; i < stored.count; ++i) holds = holds || stored.entries[i].score == score();
        EXPECT_EQ(holds, table == mode);
    }
}

TEST_F(ModeGamesTest, ARelaxedGameHidesNothingAndItsBarStands) {
    playAndCheck(velmora::modeNumber(velmora::GameMode::Untimed));
    EXPECT_EQ(hiddenAtDeal_, 0);
    EXPECT_EQ(changed_, 0);
}

TEST_F(ModeGamesTest, ATimedGamesBarDrainsAndNothingIsHidden) {
    playAndCheck(velmora::modeNumber(velmora::GameMode::Timed));
    EXPECT_EQ(hiddenAtDeal_, 0);
    // Every calm frame that ran a step of the board's 60 Hz clock: frames of
    // 16 ms skip one in 25.
    EXPECT_GE(lowered_, kWatchedFrames - 2) << "every calm frame but those with no step";
    EXPECT_EQ(changed_, lowered_) << "the bar only drains";
}

TEST_F(ModeGamesTest, AHiddenPieceGameDealsHiddenFoods) {
    playAndCheck(velmora::modeNumber(velmora::GameMode::HiddenPieces));
    EXPECT_GE(hiddenAtDeal_, 1);
    EXPECT_EQ(changed_, 0);
}

// A file from before the modes could be chosen: one table, no choice.
TEST_F(ModeGamesTest, AnOldFilesTableShowsUnderTheHiddenPieceMode) {
    RecordsTable old;
    old.count = 1;
    old.entries[0].score = 9000;
    std::snprintf(old.entries[0].name, kRecordNameSize, "Old");
    ASSERT_TRUE(velmora::writeRecordsInfo(old, testStore()));
    std::string first, relaxed;
    int shown = -1;
    clickAt(3, kRecordsX, kRecordsY);
    clickAt(6, kTabX, kTabY);
    platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
        auto* records = context().dialogs->installedDialogAs<CRecordsDialog>(velmora::kRecordsSlot);
        if (platform.presentCount() == 5) {
            shown = records->shownMode();
            first = records->row(0).name;
        }
        if (platform.presentCount() == 8) relaxed = records->row(0).name;
    });
    EXPECT_EQ(runUntilClosedAt(9), 0);
    EXPECT_EQ(shown, velmora::modeNumber(velmora::GameMode::HiddenPieces));
    EXPECT_EQ(first, "Old");
    EXPECT_EQ(relaxed, "Player") << "the relaxed table starts with the defaults";
    RecordsTable kept;
    ASSERT_TRUE(velmora::readRecordsInfo(kept, testStore()));
    EXPECT_EQ(kept.entries[0].score, 9000);
}

}  // namespace
