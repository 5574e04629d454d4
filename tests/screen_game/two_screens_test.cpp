// Two play screens, each on a context of its own: each enters its own board
// into its context, keeps its own keyboard cursor and its own pause, so a
// second game never reaches into the first.
#include <gtest/gtest.h>

#include <memory>

#include "game/screen/game_screen.h"
#include "play_fixture.h"

namespace play_test {
namespace {

using TwoScreensTest = PlayScreenTest;

TEST_F(TwoScreensTest, EachScreenKeepsItsOwnBoardCursorAndPause) {
    velmora::GameContext other;
    velmora::CDialogSwitch otherDialogs;
    other.dialogs = &otherDialogs;
    other.store = context().store;
    other.window = window();
    other.bitmapTable = pictures();
    auto second = std::make_unique<CGameScreen>(other, pictures());
    CGameScreen& first = *context().gameScreen;

    EXPECT_EQ(context().board, &first.board());
    EXPECT_EQ(other.board, &second->board());
    EXPECT_NE(context().board, other.board);

    first.boardKeys().cursor().moveTo(0, 0);
    second->boardKeys().cursor().moveTo(7, 7);
    EXPECT_EQ(first.boardKeys().cursor().row(), 0);
    EXPECT_EQ(second->boardKeys().cursor().row(), 7);

    other.input.setPlayPaused(true);
    EXPECT_FALSE(context().input.playPaused());

    // The second one going takes only its own board out of its context.
    second.reset();
    EXPECT_EQ(other.board, nullptr);
    EXPECT_EQ(context().board, &first.board());
}

}  // namespace
}  // namespace play_test
