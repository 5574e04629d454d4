// The options dialog: what it shows on opening, what OK and cancel keep,
// and where its other buttons lead.
#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "support/test_store.h"
#include "game/app/page_notice.h"
#include "game/common/pictures.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/notice_dialog.h"
#include "game/dialogs/options_dialog.h"
#include "game/persistence/game_key.h"
#include "game/persistence/motion_choice.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "menu_fixture.h"
#include "game/dialogs/dialog_switch.h"

namespace dialog_test {
namespace {

// The track 200 wide and the thumb 24: a scale of 176.
constexpr int kTrackWidth = 200;
// A volume v stands at kScale * v / 100, rounded down: 25 at 44, 50 at 88 and 75 at 132, which are
// the positions the tests use. Reading back divides by kScale and rounds down again, so many
// volumes lose one on the way.
constexpr int kScale = kTrackWidth - 24;

// Window positions inside the controls (the dialog at 120, 45).
constexpr int kFullScreenX = 165, kFullScreenY = 150;
constexpr int kShowHelpX = 165, kShowHelpY = 190;
constexpr int kReducedMotionX = 174, kReducedMotionY = 284;
constexpr int kOkX = 165, kCancelX = 333, kBottomY = 390;

// Takes the two flags as int so that cases can pass plain numbers; they are narrowed to the
// record's bytes here.
velmora::OptionsRecord optionsOf(int music, int sound, int showHelp, int fullScreen) {
    velmora::OptionsRecord o;
    o.musicVolume = music;
    o.soundVolume = sound;
    o.showHelp = static_cast<std::uint8_t>(showHelp);
    o.fullScreen = static_cast<std::uint8_t>(fullScreen);
    return o;
}

class OptionsDialogTest : public MenuTest {
protected:
    // MenuTest::SetUp asks for these while making the context. Picture 69 is the thumb and 71 the
    // track; left at the usual 20 by 20 they would be equally wide and the scale would be 0.
    Sizes pictureSizes() const override { return {{69, {24, 20}}, {71, {kTrackWidth, 20}}}; }
    void SetUp() override {
        MenuTest::SetUp();
        context().dialogs->installDialog(velmora::kOptionsSlot,
                                         new COptionsDialog(context(), 120, 45, 400, 390));
        // The menu, name, credits and notice slots get plain boxes; tests that need the real
        // notice install it themselves.
        fillEmptySlots();
    }
    COptionsDialog& dialog() {
        return *context().dialogs->installedDialogAs<COptionsDialog>(velmora::kOptionsSlot);
    }
    // Coming from the menu makes the dialog load the stored options. Opening the options slot
    // straight after the name entry or the credits keeps the player's unsaved changes, so tests
    // choose between the two ways on purpose.
    void openFromMenu() {
        context().dialogs->openDialog(velmora::kMainMenuSlot);
        context().dialogs->openDialog(velmora::kOptionsSlot);
    }
    // Reads the store and not the options in effect, which can differ while the dialog is open.
    // The record starts with values no test stores, so a field the read leaves untouched stands
    // out.
    velmora::OptionsRecord stored() {
        velmora::OptionsRecord o = optionsOf(-1, -1, 9, 9);
        EXPECT_TRUE(velmora::readOptions(o, testStore()));
        return o;
    }
};

TEST_F(OptionsDialogTest, OpeningFromTheMenuShowsTheStoredOptions) {
    struct Case {
        bool stored;
        velmora::OptionsRecord options;
    };
    // The case with nothing stored has to come first, because the later ones write to the same
    // store.
    const Case cases[] = {
        {false, optionsOf(50, 50, 1, 1)},  // nothing stored yet: the defaults
        {true, optionsOf(25, 75, 0, 1)},
        {true, optionsOf(50, 0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.musicVolume);
        if (c.stored) {
            ASSERT_TRUE(context().options->store(c.options));
        }
        // The box shows the window, which follows the stored choice here.
        context().displayDevice->setFullScreen(c.options.fullScreen != 0);
        openFromMenu();
        // For a stored 25 this is 176 * 25 / 100 = 44.
        EXPECT_EQ(dialog().musicSlider()->getPos(), kScale * c.options.musicVolume / 100);
        EXPECT_EQ(dialog().soundSlider()->getPos(), kScale * c.options.soundVolume / 100);
        EXPECT_EQ(dialog().showHelpBox()->isTicked(), c.options.showHelp != 0);
        EXPECT_EQ(dialog().fullScreenBox()->isTicked(), c.options.fullScreen != 0);
        // Looks at the drawn box as well as its state: picture 68 when ticked, 65 when not.
        EXPECT_EQ(drawnPixel(kShowHelpX, kShowHelpY),
                  rgbOf(pictureColour(c.options.showHelp ? 68 : 65)));
        EXPECT_EQ(context().options->musicVolume(), c.options.musicVolume);
        EXPECT_EQ(context().options->soundVolume(), c.options.soundVolume);
    }
}

// Positions run from 0 to 175. The last one gives 17500 / 176 = 99, while a volume of 100 asks for
// 176, one past the end.
TEST_F(OptionsDialogTest, TheScaleLeavesOutTheThumbSoTheRightEndIsBelowAHundred) {
    EXPECT_EQ(dialog().volumeOf(kScale - 1), 99);
    EXPECT_EQ(dialog().volumeOf(88), 50);
    EXPECT_EQ(dialog().positionOf(100), kScale);

    // Stored 100 asks for a position the slider rejects: it stays put.
    ASSERT_TRUE(context().options->store(optionsOf(30, 100, 1, 1)));
    openFromMenu();
    const int before = dialog().soundSlider()->getPos();
    // With both volumes at 100, neither slider accepts its new position. The music slider keeps
    // 52, from the stored 30, and the sound slider stays where it was on the first opening.
    ASSERT_TRUE(context().options->store(optionsOf(100, 100, 1, 1)));
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    context().dialogs->openDialog(velmora::kOptionsSlot);
    EXPECT_EQ(dialog().soundSlider()->getPos(), before);
    EXPECT_EQ(dialog().musicSlider()->getPos(), kScale * 30 / 100);
}

TEST_F(OptionsDialogTest, MovingTheSlidersChangesTheVolumesInEffect) {
    ASSERT_TRUE(context().options->store(optionsOf(50, 50, 1, 1)));
    openFromMenu();
    // Position 44 is 4400 / 176 = 25, and the music takes it up while the slider moves.
    dialog().musicSlider()->setPos(44);
    EXPECT_EQ(context().options->musicVolume(), 25) << "at once";

    dialog().soundSlider()->setPos(132);
    EXPECT_EQ(context().options->soundVolume(), 50) << "only on release";
    // setPos moves the slider without a mouse, so the release that puts the sound volume into
    // effect is sent by hand.
    dialog().soundSlider()->mouseUp(0, 0);
    EXPECT_EQ(context().options->soundVolume(), 75);
    EXPECT_EQ(stored().musicVolume, 50) << "nothing written yet";
}

TEST_F(OptionsDialogTest, OkWritesTheOptionsAndSwitchesTheWindowMode) {
    ASSERT_TRUE(context().options->store(optionsOf(50, 50, 1, 1)));
    // Makes the window agree with the stored choice, so the box opens ticked and one click on it
    // asks for a window.
    context().displayDevice->setFullScreen(true);
    openFromMenu();
    dialog().musicSlider()->setPos(44);
    // No release follows, yet OK must store 0: it reads the slider's position and not the volume
    // in effect.
    dialog().soundSlider()->setPos(0);
    click(kFullScreenX, kFullScreenY);
    click(kShowHelpX, kShowHelpY);
    click(kOkX, kBottomY);

    EXPECT_EQ(current(), 0);
    const velmora::OptionsRecord o = stored();
    EXPECT_EQ(o.musicVolume, 25);
    EXPECT_EQ(o.soundVolume, 0);
    EXPECT_EQ(o.showHelp, 0);
    EXPECT_EQ(o.fullScreen, 0);
    // The handle is fetched after OK, so this looks at the window as it is after the switch. The
    // context keeps a handle of its own, which must still name the same window.
    EXPECT_FALSE(platform.window(context().window->getHwnd())->fullScreen);
    EXPECT_EQ(context().windowHandle, context().window->getHwnd());
}

// Reduced motion is a value of its own, outside OptionsRecord. It is ticked twice, first cancelled
// and then confirmed, so that the store, the options in effect and the box on reopening are
// checked both ways.
TEST_F(OptionsDialogTest, ReducedMotionIsKeptBesideTheOptionsOnOkOnly) {
    ASSERT_TRUE(context().options->store(optionsOf(50, 50, 1, 0)));
    openFromMenu();
    EXPECT_FALSE(dialog().reducedMotionBox()->isTicked());
    click(kReducedMotionX, kReducedMotionY);
    EXPECT_TRUE(dialog().reducedMotionBox()->isTicked());
    click(kCancelX, kBottomY);
    EXPECT_FALSE(velmora::readReducedMotion(testStore()));
    EXPECT_FALSE(context().options->reducedMotion());

    openFromMenu();
    EXPECT_FALSE(dialog().reducedMotionBox()->isTicked()) << "cancel kept nothing";
    click(kReducedMotionX, kReducedMotionY);
    click(kOkX, kBottomY);
    EXPECT_TRUE(velmora::readReducedMotion(testStore()));
    EXPECT_TRUE(context().options->reducedMotion()) << "at once";
    EXPECT_EQ(stored().showHelp, 1) << "the options as they were";
    openFromMenu();
    EXPECT_TRUE(dialog().reducedMotionBox()->isTicked());
}

// OK must write back the stored number when a slider was not moved, because reading the position
// would change it. A volume of 1 stands at position 1, which reads back as 0 and would turn the
// music off.
TEST_F(OptionsDialogTest, OkWithUnmovedSlidersKeepsTheStoredVolumes) {
    struct Case {
        int music, sound;
    };
    // 70 shows at 123, which reads back as 69; 99 is the slider's top.
    const Case cases[] = {{70, 99}, {100, 0}, {1, 33}, {50, 67}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        ASSERT_TRUE(context().options->store(optionsOf(c.music, c.sound, 1, 0)));
        // Repeated because the loss adds up: if OK stored what the slider reads, 70 would become
        // 69, then 68, and end at 62 after eight rounds.
        for (int k = 0; k < 8; ++k) {
            openFromMenu();
            click(kOkX, kBottomY);
        }
        EXPECT_EQ(stored().musicVolume, c.music);
        EXPECT_EQ(stored().soundVolume, c.sound);
        EXPECT_EQ(context().options->musicVolume(), c.music);
    }

    // A moved slider stores what it shows, even back from the name entry.
    ASSERT_TRUE(context().options->store(optionsOf(70, 70, 1, 0)));
    openFromMenu();
    // Only the music slider moves, to position 175 or volume 99. The sound must keep its 70,
    // though its position reads as 69.
    dialog().musicSlider()->setPos(kScale - 1);
    click(165, 235);  // player name
    // Opened directly and not through the menu, which would load the stored options and forget the
    // move.
    context().dialogs->openDialog(velmora::kOptionsSlot);
    click(kOkX, kBottomY);
    EXPECT_EQ(stored().musicVolume, 99);
    EXPECT_EQ(stored().soundVolume, 70);
}

TEST_F(OptionsDialogTest, TheBoxShowsTheWindowAndOkSwitchesOnlyWhenItWasChanged) {
    struct Case {
        int stored;     // the stored choice
        bool window;    // full screen at the start of the run (--windowed, --fullscreen)
        int clicks;     // on the box before OK
        bool expected;  // the window after OK
        int expectedStored;
    };
    // OK compares the box with how it stood on opening, not with the stored choice. In the first
    // case the box is unticked while 1 is stored; writing the box as it stands would turn a
    // windowed start into a lasting choice.
    const Case cases[] = {
        {1, false, 0, false, 1},  // --windowed: shown windowed, OK leaves it so
        {0, true, 0, true, 0},    // --fullscreen
        {1, false, 2, false, 1},  // ticked and unticked again: nothing changed
        {1, false, 1, true, 1},  {1, true, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << c.window << c.clicks);
        ASSERT_TRUE(context().options->store(optionsOf(50, 50, 1, c.stored)));
        // Set after the store, so the window can disagree with the stored choice as it does when a
        // start option overrides it.
        context().displayDevice->setFullScreen(c.window);
        openFromMenu();
        EXPECT_EQ(dialog().fullScreenBox()->isTicked(), c.window);
        for (int k = 0; k < c.clicks; ++k) click(kFullScreenX, kFullScreenY);
        click(kOkX, kBottomY);
        EXPECT_EQ(platform.window(context().window->getHwnd())->fullScreen, c.expected);
        EXPECT_EQ(stored().fullScreen, c.expectedStored);
    }
}

TEST_F(OptionsDialogTest, CancelGoesBackToTheStoredOptions) {
    ASSERT_TRUE(context().options->store(optionsOf(50, 50, 1, 1)));
    openFromMenu();
    // This puts volume 25 into effect at once, so cancel has something to undo besides leaving the
    // store alone.
    dialog().musicSlider()->setPos(44);
    click(kFullScreenX, kFullScreenY);
    click(kCancelX, kBottomY);
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(context().options->musicVolume(), 50);
    EXPECT_EQ(stored().musicVolume, 50);
    EXPECT_EQ(stored().fullScreen, 1);
}

TEST_F(OptionsDialogTest, BackFromTheNameOrTheCreditsKeepsWhatThePlayerChanged) {
    ASSERT_TRUE(context().options->store(optionsOf(50, 50, 1, 1)));
    struct Case {
        int x, y, slot;
    };
    const Case cases[] = {{165, 235, 4}, {333, 310, 7}};  // player name, credits
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Goes by the menu in each round, which ticks the help box again from the stored 1.
        // Otherwise the second round's click would tick it instead of unticking it.
        openFromMenu();
        // The position itself is compared later, not the volume, so rounding plays no part.
        dialog().musicSlider()->setPos(10);
        click(kShowHelpX, kShowHelpY);
        click(c.x, c.y);
        EXPECT_EQ(current(), c.slot);
        context().dialogs->openDialog(velmora::kOptionsSlot);
        EXPECT_EQ(dialog().musicSlider()->getPos(), 10);
        EXPECT_FALSE(dialog().showHelpBox()->isTicked());
    }
}

TEST_F(OptionsDialogTest, WebButtonsOpenTheirAddressesAndStayOpen) {
    openFromMenu();
    click(165, 350);  // web site, no affiliate stored
    click(165, 310);  // support
    // Stored while the dialog is open, so the second click on the web site shows that the address
    // is put together on each click. The length 5 leaves out the terminator.
    ASSERT_TRUE(
        velmora::openGameKey(testStore())->set("Affiliate ID", velmora::kRegString, "a b&c", 5));
    click(165, 350);
    ASSERT_EQ(platform.openedUrls().size(), 3u);
    const std::string site = velmora::webSiteAddress();
    EXPECT_EQ(platform.openedUrls()[0], site);
    EXPECT_FALSE(platform.openedUrls()[1].empty());
    EXPECT_NE(platform.openedUrls()[1], site);
    // rfind from position 0 finds the text just at the very start, so a result of 0 means the
    // address begins with it.
    EXPECT_EQ(platform.openedUrls()[2].rfind(site + "/index.php?affiliate=", 0), 0u);
    // The 21 is the length of "/index.php?affiliate=", so the search begins at the identifier. Its
    // space and its & must have been escaped, or they would be found here.
    EXPECT_EQ(platform.openedUrls()[2].find_first_of(" &", site.size() + 21), std::string::npos)
        << "the identifier cannot add to the query";
    EXPECT_EQ(current(), 1);
}

TEST_F(OptionsDialogTest, APageTheDesktopTookButCouldNotShowIsToldInTheGame) {
    context().dialogs->installDialog(velmora::kNoticeSlot,
                                     new CNoticeDialog(context(), 120, 150, 400, 180));
    openFromMenu();
    // The address is still recorded as opened; the failure becomes known afterwards, so the click
    // alone cannot bring up the notice.
    platform.setUrlHandlerFails(true);
    click(165, 310);  // support
    EXPECT_EQ(current(), velmora::kOptionsSlot) << "told only once the handler gave up";
    // The notice is shown by this call and not by the button, so the test makes it by hand.
    velmora::showPageNoticeIfDue(*context().dialogs);
    ASSERT_EQ(current(), velmora::kNoticeSlot);
    const auto* notice = context().dialogs->installedDialogAs<CNoticeDialog>(velmora::kNoticeSlot);
    EXPECT_EQ(notice->notice(), Notice::NoWebBrowser);
    EXPECT_EQ(notice->detail(), platform.openedUrls().back()) << "to type in";
    type(27, 0);
    EXPECT_EQ(current(), velmora::kOptionsSlot);
    // The first call used up the failure, so a second one must leave the options open.
    velmora::showPageNoticeIfDue(*context().dialogs);
    EXPECT_EQ(current(), velmora::kOptionsSlot) << "told once";
}

// Outside the test so that the relay functions can count their calls without capturing anything.
int relayed = 0;

TEST_F(OptionsDialogTest, ANewLanguageShowsOnOkOrElseTheNoticeSaysNextStart) {
    context().dialogs->installDialog(velmora::kNoticeSlot,
                                     new CNoticeDialog(context(), 120, 150, 400, 180));
    struct Case {
        std::function<bool()> relay;
        int clicks;  // on the language button
        int slot;    // after OK
        int relays;
    };
    // Each relay counts its call and then answers: after the reset to 0, ++relayed > 0 is true and
    // ++relayed < 0 is false. A false answer or no relay at all leads to the notice; without a
    // change of language the relay is not called.
    const Case cases[] = {
        {[] { return ++relayed > 0; }, 1, velmora::kMainMenuSlot, 1},
        {[] { return ++relayed < 0; }, 1, velmora::kNoticeSlot, 1},  // could not be laid
        {nullptr, 1, velmora::kNoticeSlot, 0},
        {[] { return ++relayed > 0; }, 0, velmora::kMainMenuSlot, 0},  // nothing changed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clicks << " " << c.slot);
        relayed = 0;
        context().showStoredLanguage = c.relay;
        // Closes the notice that the previous case may have left open.
        context().dialogs->openDialog(velmora::kNoDialog);
        openFromMenu();
        for (int k = 0; k < c.clicks; ++k) click(333, 235);
        click(kOkX, kBottomY);
        EXPECT_EQ(current(), c.slot);
        EXPECT_EQ(relayed, c.relays);
    }
    context().showStoredLanguage = nullptr;
}

}  // namespace
}  // namespace dialog_test
