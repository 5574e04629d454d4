// The notices of the whole program: settings that cannot be stored are told
// once a run, and a page no browser can show gives its address.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/common/game_context.h"
#include "game/dialogs/notice_dialog.h"
#include "game/persistence/player_name.h"
#include "game/persistence/settings_store.h"
#include "game/dialogs/dialog_switch.h"

namespace {

// Middles of the buttons: the menu's options, the options' OK and web site,
// and the notice's OK.
constexpr int kMenuOptionsX = 320, kMenuOptionsY = 241;
constexpr int kOptionsOkX = 235, kOptionsOkY = 403;
constexpr int kWebSiteX = 235, kWebSiteY = 363;
constexpr int kNoticeOkX = 320, kNoticeOkY = 290;

class NoticeTest : public GameRunTest {
protected:
    // The slots the player saw, each time it changed.
    void recordSlots() {
        platform.setPresentHook([this](const qf::platform::PresentedFrame&) {
            const velmora::DialogSlot slot = context().dialogs->openDialogSlot();
            if (slots_.empty() || slots_.back() != slot) slots_.push_back(slot);
            if (slot == velmora::kNoticeSlot) {
                auto* notice = context().dialogs->installedDialogAs<CNoticeDialog>(slot);
                detail_ = notice->detail();
            }
        });
    }
    std::vector<int> slots_;
    std::string detail_;
};

TEST_F(NoticeTest, SettingsThatCannotBeStoredAreToldOnceARun) {
    testStore().setStepHook([](velmora::StoreStep s) { return s != velmora::StoreStep::Replace; });
    recordSlots();
    for (int round : {0, 1}) {
        const int at = 3 + 10 * round;
        clickAt(at, kMenuOptionsX, kMenuOptionsY);
        clickAt(at + 2, kOptionsOkX, kOptionsOkY);  // the options cannot be written
        if (round == 0) clickAt(at + 5, kNoticeOkX, kNoticeOkY);
    }
    EXPECT_EQ(runUntilClosedAt(26), 0);
    testStore().setStepHook(nullptr);
    const std::vector<int> expected = {velmora::kMainMenuSlot, velmora::kOptionsSlot,
                                       velmora::kNoticeSlot,   velmora::kMainMenuSlot,
                                       velmora::kOptionsSlot,  velmora::kMainMenuSlot};
    EXPECT_EQ(slots_, expected);
    EXPECT_EQ(detail_, "");
}

TEST_F(NoticeTest, APageNoBrowserCanShowGivesItsAddress) {
    platform.setUrlHandler(false);
    recordSlots();
    clickAt(3, kMenuOptionsX, kMenuOptionsY);
    clickAt(5, kWebSiteX, kWebSiteY);
    clickAt(7, kNoticeOkX, kNoticeOkY);
    EXPECT_EQ(runUntilClosedAt(9), 0);
    const std::vector<int> expected = {velmora::kMainMenuSlot, velmora::kOptionsSlot,
                                       velmora::kNoticeSlot, velmora::kOptionsSlot};
    EXPECT_EQ(slots_, expected);
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_EQ(detail_, platform.openedUrls()[0]);
    EXPECT_EQ(detail_, velmora::webSiteAddress());
}

}  // namespace
