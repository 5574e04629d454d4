// Text input is asked of the platform only while the name entry is open:
// an input method is opened for it, and nothing else takes typed text.
#include <gtest/gtest.h>

#include "e2e/game_run_fixture.h"
#include "game/common/game_values.h"
#include "game/dialogs/dialog_switch.h"

namespace {

class TextInputTest : public GameRunTest {
protected:
    // Runs ten frames; checks each that text input is on exactly while the
    // name entry is open, and says whether it ever was.
    bool runAndWatch() {
        bool ever = false;
        platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
            const bool entry = context().dialogs->openDialogSlot() == velmora::kNameEntrySlot;
            EXPECT_EQ(platform.textInput(), entry) << "frame " << platform.presentCount();
            ever = ever || platform.textInput();
        });
        EXPECT_EQ(runUntilClosedAt(10), 0);
        EXPECT_GE(platform.presentCount(), 9);
        return ever;
    }
};

TEST_F(TextInputTest, NewGameAsksANewPlayerForANameWithTextInput) {
    clickAt(3, 320, 201);  // the menu's "New Game"
    EXPECT_TRUE(runAndWatch());
}

TEST_F(TextInputTest, TheMenuTakesNoText) { EXPECT_FALSE(runAndWatch()); }

}  // namespace
