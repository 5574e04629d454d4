// A first-time player whose settings cannot be stored: the notice tells it,
// the name typed is played with for the run and asked for no more, and the
// settings already on the disk stay as they were.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "framework/platform/platform.h"
#include "game/board/game_board.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/persistence/settings_store.h"
#include "game/screen/game_screen.h"

namespace {

using velmora::DialogSlot;

// Middles of the buttons: the menu's New Game, the notice's OK, the help's
// OK and the mode choice's Play.
constexpr int kNewGameX = 320, kNewGameY = 201;
constexpr int kNoticeOkX = 320, kNoticeOkY = 290;
constexpr int kHelpOkX = 477, kHelpOkY = 418;
constexpr int kPlayX = 235, kPlayY = 341;
constexpr std::uint32_t kEnter = 13;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class UnsavedNameTest : public GameRunTest {
protected:
    // The player's moves, each as soon as the screen shows its dialog; the
    // notice is closed whenever it comes.
    void act() {
        if (++frames_ > 3000) {
            ADD_FAILURE() << "no game started; slot " << context().dialogs->openDialogSlot();
            return finish();
        }
        switch (context().dialogs->openDialogSlot()) {
            case velmora::kMainMenuSlot:
                clickNow(kNewGameX, kNewGameY);
                break;
            case velmora::kNameEntrySlot:
                if (asked_) {
                    ADD_FAILURE() << "the name entry came again";
                    return finish();
                }
                asked_ = true;
                for (char c : std::string("Ann")) typeNow(std::toupper(c), c);
                typeNow(kEnter, kEnter);
                break;
            case velmora::kNoticeSlot:
                told_ = true;
                clickNow(kNoticeOkX, kNoticeOkY);
                break;
            case velmora::kHelpSlot:
                clickNow(kHelpOkX, kHelpOkY);
                break;
            case velmora::kModeSlot:
                // Once back to the menu first: its New Game asks no name.
                if (backed_) {
                    clickNow(kPlayX, kPlayY);
                } else {
                    backed_ = true;
                    key(qf::platform::VK_ESCAPE);
                }
                break;
            case velmora::kNoDialog:
                if (context().gameScreen->board().isGameRunning()) {
                    char name[256] = {};
                    velmora::readPlayerName(name, sizeof name, testStore());
                    nameInPlay_ = name;
                    return finish();
                }
                break;
            default:
                break;
        }
    }
    void finish() {
        platform.setPresentHook(nullptr);
        closeNow();
    }

    int frames_ = 0;
    bool asked_ = false;
    bool told_ = false;
    bool backed_ = false;
    std::string nameInPlay_;
};

struct Unwritable {
    const char* what;
    // Makes the settings folder, under `root`, one that cannot be written.
    std::function<void(const std::filesystem::path& root)> make;
};

TEST_F(UnsavedNameTest, TheNameTypedIsPlayedWithAndNothingStoredChanges) {
    const Unwritable cases[] = {
        {"a folder that cannot be made",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root);
             std::ofstream(root / "file") << "not a folder";
             testStore().setFolder((root / "file" / "velmora").string());
         }},
        {"a hive that cannot be replaced",
         [](const std::filesystem::path& root) {
             testStore().setFolder(root.string());
             velmora::OptionsRecord options;
             ASSERT_TRUE(velmora::writeOptions(options, testStore()));
             testStore().setStepHook(
                 [](velmora::StoreStep s) { return s != velmora::StoreStep::Replace; });
         }},
    };
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.what);
        frames_ = 0;
        asked_ = told_ = backed_ = false;
        nameInPlay_.clear();
        const std::filesystem::path root = folder_ / std::to_string(&c - cases);
        c.make(root);
        const std::string hive = testStore().hivePath();
        const std::string before = fileText(hive);
        platform.setPresentHook([this](const qf::platform::PresentedFrame&) { act(); });
        EXPECT_EQ(runGame(), 0);
        testStore().setStepHook(nullptr);

        EXPECT_TRUE(asked_);
        EXPECT_TRUE(backed_);
        EXPECT_TRUE(told_) << "the settings notice was not shown";
        EXPECT_EQ(nameInPlay_, "Ann");
        EXPECT_EQ(fileText(hive), before);
    }
}

}  // namespace
