// The game without a mouse: a level played by keys alone, the menu and the
// options gone through with Tab, Enter and Escape, and the same with a
// simulated game controller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/board/game_board.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/options.h"
#include "game/sound/game_sound.h"
#include "game/persistence/player_name.h"
#include "game/screen/board_keys.h"
#include "framework/components/component.h"
#include "framework/sound/music_player.h"
#include "game/dialogs/dialog_box.h"
#include "game/screen/game_screen.h"
#include "support/swap_finder.h"

namespace {

using qf::platform::PAD_A;
using qf::platform::PAD_B;
using qf::platform::PAD_DOWN;
using qf::platform::PAD_START;
using qf::platform::PAD_X;
using velmora::DialogSlot;
namespace vk = qf::platform;

// Plays the whole program through scripted key and pad messages and checks what the player would
// see, hear and find stored. Each test writes the settings it depends on, then hands run() a step
// function. run() calls it from the present hook, so it looks at the live game between frames and
// posts input that the program handles afterwards. A step therefore acts on one visit and checks
// the result on a later one, with the test's locals carrying state between visits. When the step
// returns false or the frame limit passes, the window is closed and the checks after run() follow.
class KeyboardTest : public GameRunTest {
protected:
    // Valid only while the game runs: runGame() clears the context pointer on return, so the tests
    // copy what they need into locals during a step.
    CGameBoard& board() { return *context().board; }
    DialogSlot slot() const { return context().dialogs->openDialogSlot(); }

    void shiftTab() {
        platform.post(message(MessageKind::KeyDown, 0, 0, vk::VK_SHIFT));
        key(vk::VK_TAB);
        platform.post(message(MessageKind::KeyUp, 0, 0, vk::VK_SHIFT));
    }

    // Runs the game; `step` is asked once a frame until it returns false.
    void run(std::function<bool()> step, int limit) {
        // The step is copied into the hook, but the locals it captures by reference belong to the
        // test. They stay alive because run() blocks in runGame() until the program ends.
        platform.setPresentHook([&, step](const qf::platform::PresentedFrame&) {
            // Frames can still be presented after Close is posted. Without this return the step
            // would run again and Close would be posted twice.
            if (done_) return;
            // Counted before the step is asked, so the first step sees frames_ as 1, and a limit
            // of 100 allows 100 calls before the failure.
            if (++frames_ > limit) {
                ADD_FAILURE() << "gave up at slot " << slot();
                done_ = true;
            } else if (!step()) {
                done_ = true;
            }
            if (done_) closeNow();
        });
        EXPECT_EQ(runGame(), 0);
    }

    // Steps the cursor to (row, column) with the arrows; `arrows` sends one
    // direction (dRow, dColumn).
    void walkTo(int row, int column, const std::function<void(int, int)>& arrows) {
        // The arrows are only posted here, so the cursor does not move during the loops and each
        // loop counts in its own copy. From (2, 5) to (4, 3) this sends down, down, left, left. A
        // loop whose direction is not needed runs zero times.
        const CKeyboardCursor& c = context().gameScreen->boardKeys().cursor();
        for (int r = c.row(); r < row; ++r) arrows(1, 0);
        for (int r = c.row(); r > row; --r) arrows(-1, 0);
        for (int k = c.column(); k < column; ++k) arrows(0, 1);
        for (int k = c.column(); k > column; --k) arrows(0, -1);
    }

    // The row wins over the column, and (0, 0) would come out as right, so callers pass a step
    // along exactly one axis.
    static std::uint32_t arrowKey(int dRow, int dColumn) {
        if (dRow < 0) return vk::VK_UP;
        if (dRow > 0) return vk::VK_DOWN;
        return dColumn < 0 ? vk::VK_LEFT : vk::VK_RIGHT;
    }

    // Frames presented since run() began; the tests also use it to space out their steps.
    int frames_ = 0;
    bool done_ = false;
};

TEST_F(KeyboardTest, AWholeLevelWithTheKeysAlone) {
    // Frames of 40 ms: the same game in fewer frames, so that it stays
    // short under the sanitizers.
    platform.setCounterStepPerFrame(40000);
    // This test never reads a presented frame back, so none need to be kept over its long run.
    platform.setFrameHistory(0);
    // The game this level was measured in (a newcomer is offered another).
    ASSERT_TRUE(velmora::writeModeChoice(velmora::GameMode::HiddenPieces, testStore()));
    int moves = 0;
    // First frame at which the script may act again. After acting at frame 10 it is 12, so frame
    // 11 passes untouched and the posted keys take effect before the slot and the board are looked
    // at again.
    int waitUntil = 0;
    run(
        [&] {
            if (frames_ < waitUntil) return true;
            switch (slot()) {
                case velmora::kMainMenuSlot:
                    key(vk::VK_RETURN);  // the focus starts on New Game
                    break;
                case velmora::kNameEntrySlot:
                    // Each capital letter serves as both key code and character, since the two
                    // have the same value for A to Z.
                    for (char c : std::string("KAY")) typeNow(c, c);
                    key(vk::VK_RETURN);
                    break;
                case velmora::kHelpSlot:
                    key(vk::VK_ESCAPE);
                    break;
                case velmora::kModeSlot:
                    key(vk::VK_RETURN);  // Play has the focus
                    break;
                case velmora::kNoDialog: {
                    // The new game starts at level 0, so a higher level means the first one was
                    // completed, which is the successful end of the run.
                    if (board().level() > 0) return false;
                    BotMove m;
                    // Keys are sent only to a settled board in play. The order of the tests
                    // matters: findBotSwap() fills m, and botMoveRests() may read it only after a
                    // swap was found.
                    if (board().state() != PlayState::Playing || !board().isSettled() ||
                        !findBotSwap(board(), &m) || !botMoveRests(board(), m))
                        break;
                    walkTo(m.row, m.column, [&](int r, int c) { key(arrowKey(r, c)); });
                    // Space picks up the piece under the cursor and the arrow then names the
                    // neighbour to swap with. A swap from (3, 4) to (3, 5) gives (0, 1), the right
                    // arrow.
                    key(vk::VK_SPACE);
                    key(arrowKey(m.row2 - m.row, m.column2 - m.column));
                    ++moves;
                    break;
                }
                default:
                    // A slot not handled above means the game left the expected path, so the test
                    // fails at once instead of running to the frame limit.
                    ADD_FAILURE() << "the level ended in dialog " << slot();
                    return false;
            }
            waitUntil = frames_ + 2;
            return true;
        },
        3000);
    RecordProperty("moves", moves);
    RecordProperty("frames", frames_);
    // Guards against a level that ended without really being played by the keys.
    EXPECT_GT(moves, 3);
}

TEST_F(KeyboardTest, MenuOptionsAndBackWithTabEnterAndEscape) {
    velmora::OptionsRecord stored;
    // Starts unticked so that the final value tells the two visits apart. If Cancel had kept the
    // first tick, the second Space would clear it and the stored value would be 0 instead of 1.
    stored.fullScreen = 0;
    ASSERT_TRUE(velmora::writeOptions(stored, testStore()));
    std::vector<DialogSlot> seen;
    std::vector<std::uint32_t> ring;  // left of the focused control, by step
    int step = 0;
    // Only the newest frame is sampled, so one is enough.
    platform.setFrameHistory(1);
    run(
        [&] {
            // Steps fall on frames 3, 6, 9, 12 and 15, which leaves time for the posted keys to
            // change the dialog and for the ring to be drawn.
            if (frames_ % 3 != 0) return true;
            seen.push_back(slot());
            if (CControl* focused = context().dialogs->openedDialog()->focusedControl()) {
                const auto* c = implOf<QF_ComponentI>(focused->focusComponent());
                // Samples a point just outside the control's left edge, 8 pixels below its top,
                // where the focus ring is drawn. A step with no focused control adds nothing,
                // which the size check after the run would catch.
                ring.push_back(platform.frames().back().rgb(c->getX() - 3, c->getY() + 8));
            }
            switch (step++) {
                case 0:
                    key(vk::VK_TAB);  // New Game to Options
                    key(vk::VK_RETURN);
                    break;
                case 1:
                    // Opened on OK: Cancel, round the end to music, sound,
                    // full screen.
                    for (int i = 0; i < 4; ++i) key(vk::VK_TAB);
                    key(vk::VK_SPACE);
                    key(vk::VK_ESCAPE);  // Cancel: nothing is kept
                    break;
                case 2:
                    // The same way to Options as in step 0, but with an arrow and Space in place
                    // of Tab and Enter.
                    key(vk::VK_DOWN);
                    key(vk::VK_SPACE);
                    break;
                case 3:
                    key(vk::VK_TAB);  // from OK to Cancel, round to music
                    key(vk::VK_TAB);
                    key(vk::VK_RIGHT);  // the music slider, a step up
                    key(vk::VK_DOWN);
                    key(vk::VK_DOWN);
                    key(vk::VK_SPACE);   // full screen on
                    key(vk::VK_RETURN);  // on the box, Enter is OK's
                    break;
                default:
                    return false;
            }
            return true;
        },
        100);
    const std::vector<DialogSlot> expected = {velmora::kMainMenuSlot, velmora::kOptionsSlot,
                                              velmora::kMainMenuSlot, velmora::kOptionsSlot,
                                              velmora::kMainMenuSlot};
    EXPECT_EQ(seen, expected);
    constexpr std::uint32_t kGold = 0xFFC83C;
    // Must stop the test on a mismatch, because the lines below index the vector.
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_NE(ring[0], kGold) << "no ring before a key is used";
    for (std::size_t i = 1; i < ring.size(); ++i) EXPECT_EQ(ring[i], kGold) << "step " << i;
    velmora::OptionsRecord options;
    ASSERT_TRUE(velmora::readOptions(options, testStore()));
    EXPECT_EQ(options.fullScreen, 1) << "OK stored the ticked box, Cancel did not";
    EXPECT_GT(options.musicVolume, stored.musicVolume);
    // The second visit passes over the sound slider with Down, which must move the focus and leave
    // the volume alone.
    EXPECT_EQ(options.soundVolume, stored.soundVolume);
}

TEST_F(KeyboardTest, TheSameThroughAGameController) {
    velmora::OptionsRecord stored;
    // With help off and a name stored, New Game goes to the mode choice without the help or name
    // dialogs in between.
    stored.showHelp = 0;
    ASSERT_TRUE(velmora::writeOptions(stored, testStore()));
    velmora::writePlayerName("Pad", testStore());
    std::vector<DialogSlot> seen;
    int step = 0;
    // Holds the score before the swap at first, then from step 4 on the score before the hint.
    int scoreBeforeHint = 0;
    bool swapped = false;
    run(
        [&] {
            if (frames_ % 3 != 0) return true;
            switch (step) {
                case 0:
                    seen.push_back(slot());
                    pad(PAD_DOWN);  // New Game to Options
                    pad(PAD_A);
                    break;
                case 1:
                    seen.push_back(slot());
                    pad(PAD_B);  // back to the menu
                    break;
                case 2:
                    seen.push_back(slot());
                    pad(PAD_A);  // New Game
                    break;
                case 3: {
                    if (slot() == velmora::kModeSlot) {
                        pad(PAD_A);  // Play
                        // Returns without advancing, so the same step comes round again three
                        // frames later, until a board is ready for a swap.
                        return true;
                    }
                    BotMove m;
                    if (slot() != velmora::kNoDialog || board().state() != PlayState::Playing ||
                        !board().isSettled() || !findBotSwap(board(), &m) ||
                        !botMoveRests(board(), m))
                        return true;
                    walkTo(m.row, m.column, [&](int r, int c) {
                        pad(r < 0   ? vk::PAD_UP
                            : r > 0 ? vk::PAD_DOWN
                            : c < 0 ? vk::PAD_LEFT
                                    : vk::PAD_RIGHT);
                    });
                    pad(PAD_A);
                    const int dr = m.row2 - m.row, dc = m.column2 - m.column;
                    pad(dr < 0   ? vk::PAD_UP
                        : dr > 0 ? vk::PAD_DOWN
                        : dc < 0 ? vk::PAD_LEFT
                                 : vk::PAD_RIGHT);
                    scoreBeforeHint = board().score();
                    break;
                }
                case 4:
                    // Set afresh on each visit, so the last one counts. By then the swap itself
                    // may be over, and the risen score is what shows that it took place.
                    swapped = board().swapRunning() || board().score() > scoreBeforeHint;
                    // Waiting for a settled board keeps falling pieces from adding to the score
                    // while the hint's cost is measured.
                    if (!board().isSettled() || !board().hintAvailable()) return true;
                    scoreBeforeHint = board().score();
                    pad(PAD_X);
                    break;
                case 5:
                    // A hint costs 100 points but never takes the score below zero: 250 becomes
                    // 150, and 60 becomes 0.
                    EXPECT_EQ(board().score(), std::max(0, scoreBeforeHint - 100)) << "a hint";
                    pad(PAD_START);
                    break;
                case 6:
                    seen.push_back(slot());
                    pad(PAD_A);  // Resume
                    break;
                case 7:
                    seen.push_back(slot());
                    return false;
            }
            ++step;
            return true;
        },
        3000);
    EXPECT_TRUE(swapped);
    const std::vector<DialogSlot> expected = {velmora::kMainMenuSlot, velmora::kOptionsSlot,
                                              velmora::kMainMenuSlot, velmora::kMainMenuSlot,
                                              velmora::kNoDialog};
    EXPECT_EQ(seen, expected);
}

TEST_F(KeyboardTest, PHoldsTheTimedBarAndTheMusicUntilPressedAgain) {
    velmora::OptionsRecord stored;
    stored.showHelp = 0;
    ASSERT_TRUE(velmora::writeOptions(stored, testStore()));
    velmora::writePlayerName("Pat", testStore());
    int step = 0;
    int bar = 0;
    std::uint32_t music = 0;
    std::vector<std::int16_t> audio(2 * 512);
    // Gives 0 when there is no player or no stream yet, so step 2 can treat 0 as not playing.
    const auto musicAt = [] {
        CMusicPlayer* player = CMusicPlayer::current();
        return player && player->streamBuffer() ? player->streamBuffer()->currentPosition() : 0u;
    };
    run(
        [&] {
            // Done before the ten-frame filter, so that the sound is drawn on between steps as
            // well and the music can move on.
            platform.pullAudio(audio.data(), 512);  // as the sound card would
            if (frames_ % 10 != 0) return true;
            switch (step) {
                case 0:
                    key(vk::VK_RETURN);  // New Game
                    break;
                case 1:
                    if (slot() == velmora::kModeSlot) key(vk::VK_RETURN);  // Play
                    if (slot() != velmora::kNoDialog) return true;
                    // Replaces the game the menu started with a timed one, since this test needs a
                    // bar that drains.
                    board().startNewGame(velmora::GameMode::Timed);
                    break;
                case 2:
                    // The game's own track has taken over from the menu's
                    // (the change runs on the music thread) and plays.
                    if (board().state() != PlayState::Playing) return true;
                    if (context().sound->lastMusicTrack() == velmora::kMenuTrack || musicAt() == 0)
                        return true;
                    key('P');
                    break;
                case 3:
                    // Measured a step after P was posted, not together with it, because the bar
                    // and the music still run until the key is handled.
                    bar = board().timeBar();
                    music = musicAt();
                    break;
                case 4:
                    EXPECT_EQ(board().timeBar(), bar) << "the bar stands while paused";
                    // A track change still in flight may start the next
                    // track under the pause: it is held at its start.
                    EXPECT_TRUE(musicAt() == music || musicAt() == 0)
                        << "the music waits while paused: " << musicAt() << " after " << music;
                    key('P');
                    break;
                case 5:
                    EXPECT_LT(board().timeBar(), bar) << "and drains again after";
                    return false;
            }
            ++step;
            return true;
        },
        2000);
    // The last step returns before the increment, so 5 means the script reached its end; a run
    // stuck earlier leaves a smaller number.
    EXPECT_EQ(step, 5);
}

}  // namespace
