// The no-moves and time-over messages over a game that has just ended.
#include <gtest/gtest.h>

#include "support/test_store.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/dialogs/game_end_dialogs.h"
#include "game/persistence/player_name.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

class GameEndDialogsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        context().dialogs->installDialog(velmora::kNoMovesSlot,
                                         new CNoMovesDialog(context(), 170, 170, 300, 140));
        context().dialogs->installDialog(velmora::kTimeOverSlot,
                                         new CTimeOverDialog(context(), 170, 170, 300, 140));
        // Comes after the two installs, so that the real message dialogs are already in their
        // slots when the remaining ones are filled.
        fillEmptySlots();
        ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    }

    // A stored board on which no swap makes a line; the first frames end
    // the game and open the no-moves message.
    void endWithNoMoves() {
        SavedGame game;
        for (int r = 0; r < 8; ++r) {
            // Equal pictures lie 7 apart along a row and 7 apart down a column, since 3 times the
            // row step plus the column step must divide by 7. A swap that makes a line needs two
            // equal pieces one or two apart in it already, and there are none. Row 0 starts at
            // 119, row 1 at 122.
            for (int c = 0; c < 8; ++c) game.cells[r * 8 + c].picture = 119 + (r * 3 + c) % 7;
        }
        game.score = 40;
        ASSERT_TRUE(writeSavedGame(game, testStore()));
        board().continueSavedGame();
        // The limit of 10 frames makes a board that does not end fail the check below instead of
        // looping for ever.
        for (int frame = 0; frame < 10 && board().state() != PlayState::GameOver; ++frame) {
            board().update(16.0f);
        }
        ASSERT_EQ(board().state(), PlayState::GameOver);
    }
};

TEST_F(GameEndDialogsTest, OkClosesTheMessageAndLetsThePiecesFall) {
    struct Case {
        velmora::DialogSlot slot;
        int message;
    };
    const Case cases[] = {{velmora::kNoMovesSlot, 88}, {velmora::kTimeOverSlot, 89}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        freshGameScreen();
        endWithNoMoves();
        EXPECT_EQ(current(), 10) << "the board asks for the no-moves message itself";
        // Opened by hand, so that the time-over message is tried over the same ended game.
        context().dialogs->openDialog(c.slot);
        ASSERT_EQ(current(), c.slot);
        // The dialog stands at (170, 170), which puts the message's corner at (235, 210); the
        // pixel read is 5 further in each way.
        EXPECT_EQ(drawnPixel(240, 215), rgbOf(pictureColour(c.message))) << "message at (65, 40)";
        EXPECT_EQ(drawnPixel(249, 265), rgbOf(pictureColour(30))) << "OK at (74, 90)";

        click(249, 265);
        EXPECT_EQ(current(), -1);
        // OK moves the board on from GameOver to GameLost.
        EXPECT_EQ(board().state(), PlayState::GameLost);
    }
}

}  // namespace
}  // namespace dialog_test
