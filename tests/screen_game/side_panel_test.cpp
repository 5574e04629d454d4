// The play screen's left panel on the presented frame: its pictures, the
// score and the hint button following the board, and the buttons answering
// the mouse through the window procedure.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "framework/images/archive_writer.h"
#include "framework/images/bitmap_font.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/image_table.h"
#include "game/board/saved_game.h"
#include "game/common/game_context.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_box.h"
#include "game/dialogs/dialog_switch.h"
#include "game/screen/board_keys.h"
#include "game/screen/side_panel.h"
#include "play_fixture.h"

namespace play_test {
namespace {

using Button = CSidePanel::Button;

class SidePanelTest : public PlayScreenTest {
protected:
    ~SidePanelTest() override {
        velmora::GameContext& g = context();
        context().dialogs->openDialog(velmora::kNoDialog);
        context().dialogs->removeDialogs();
        g.window = nullptr;
    }

    CSidePanel& panel() { return screen_->panel(); }
    CButton& button(Button which) { return panel().button(which); }
    std::string scoreText() { return panel().scoreLabel()->getText(QF_ATTR_TEXT); }

    // The picture number a button shows now, -1 for none of the table.
    int pictureOn(Button which) {
        QF_Object* shown = nullptr;
        button(which).label()->getObject(QF_ATTR_PICTURE, &shown);
        for (int n = 0; n < kPictureCount; ++n)
            if (shown && shown == static_cast<QF_Object*>(pictures()->getBitmap(n))) return n;
        return -1;
    }

    void moveTo(int x, int y) {
        platform.setCursor(x, y);
        send(qf::platform::MessageKind::MouseMove, x, y);
    }

    // A dialog in `slot` for the buttons to open.
    void addDialog(int slot) {
        velmora::GameContext& g = context();
        g.window = window();
        context().dialogs->installDialog(static_cast<velmora::DialogSlot>(slot),
                                         new CDialogBox(context(), 200, 100, 200, 150));
    }
};

struct Spot {
    int x, y, picture;
};

TEST_F(SidePanelTest, TheFrameShowsThePanelTheScorePanelAndTheButtons) {
    resume({.layout = oneMove()});
    frames(2);  // the panel shows the board as it stood before the frame
    ASSERT_TRUE(board().hintAvailable());
    const Spot spots[] = {
        {0, 0, 8},     {5, 240, 8},   {169, 479, 8}, {160, 150, 8},  // tiled background
        {13, 7, 111},  {31, 25, 111},                                // score panel
        {15, 363, 52}, {33, 381, 52},                                // restart
        {15, 403, 56}, {15, 443, 54},                                // help, main menu
        {37, 228, 58}, {55, 246, 58},                                // hint
    };
    for (const Spot& s : spots)
        EXPECT_EQ(shown(s.x, s.y), pictureColour(s.picture)) << s.x << "," << s.y;
    // The board's part starts right of the panel.
    EXPECT_EQ(shown(170, 240), pictureColour(118));
}

TEST_F(SidePanelTest, ScoreAndHintButtonFollowTheBoardEveryFrame) {
    resume({.layout = oneMove()});
    EXPECT_EQ(scoreText(), "0") << "before the first frame";
    frame();
    EXPECT_EQ(scoreText(), "10");

    // Through the swap, the eat and the fall the hint button is usable
    // exactly when the board can give a hint. The panel is drawn before
    // the board's update, so it shows the board as the frame began.
    clickCell(7, 2);
    clickCell(7, 3);
    bool sawDisabled = false;
    for (int i = 0; i < 200; ++i) {
        const int score = board().score();
        const bool available = board().hintAvailable();
        frame();
        ASSERT_EQ(scoreText(), std::to_string(score)) << "frame " << i;
        ASSERT_EQ(button(Button::Hint).isEnabled(), available) << "frame " << i;
        ASSERT_EQ(pictureOn(Button::Hint), available ? 58 : 60) << "frame " << i;
        ASSERT_EQ(shown(37, 228), pictureColour(available ? 58 : 60)) << "frame " << i;
        if (!available) sawDisabled = true;
    }
    EXPECT_TRUE(sawDisabled);
    EXPECT_GT(board().score(), 10);
}

// A glyph strip whose every character is `width` pixels wide.
std::unique_ptr<QF_StaticImageI> uniformStrip(int width) {
    return velmora::test::paintedPicture(256 * (width + 1), 8, [&](int x, int y) {
        return y == 0 && x % (width + 1) == 0 ? 0x00FF00u : 0x000000u;
    });
}

TEST_F(SidePanelTest, AScoreTooWideForTheScoreFontIsShownInTheBoardFont) {
    // Digits 2 wide put 8 in the 20-pixel panel, with its margins, not the
    // 10 of the largest score: that one shows in the board font instead of
    // losing its first digits at the panel's edge.
    auto wide = uniformStrip(2);
    auto narrow = uniformStrip(1);
    ImageArchiveWriter writer;
    writer.setEntry(0, wide.get());
    writer.setEntry(1, narrow.get());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(writer.write(file.get()));
    std::rewind(file.get());
    std::unique_ptr<QF_ImageTable> images(QF_ImageTable::create(file.get()));
    images->loadAll();
    std::unique_ptr<QF_BitmapTable> strips(QF_BitmapTable::create(device(), images.get(), 1));
    strips->keepImages();
    QF_BitmapFont scoreFont(strips->getBitmap(0));
    QF_BitmapFont boardFont(strips->getBitmap(1));
    velmora::GameContext& g = context();
    g.largeFont = &scoreFont;
    g.boardFont = &boardFont;
    const struct {
        std::int32_t score;
        QF_Object* font;
    } cases[] = {
        {12345678, &scoreFont},
        {kMaxScore, &boardFont},
        {123456789, &boardFont},
        {50, &scoreFont},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        resume({.layout = oneMove(), .score = c.score});
        frame();
        ASSERT_EQ(scoreText(), std::to_string(c.score));
        QF_Object* font = nullptr;
        panel().scoreLabel()->getFont(QF_ATTR_FONT, &font);
        EXPECT_EQ(font, c.font);
    }
    g.largeFont = g.boardFont = nullptr;
}

TEST_F(SidePanelTest, TheHintButtonAsksTheBoardAndIgnoresClicksWhileDisabled) {
    resume({.layout = oneMove()});
    frames(2);
    ASSERT_TRUE(button(Button::Hint).isEnabled());
    click(40, 232);
    EXPECT_GT(board().hintCooldown(), 0.0f);
    EXPECT_EQ(board().score(), 0);  // a hint costs 100, never below 0
    const int timeBar = board().timeBar();
    frame();
    EXPECT_EQ(pictureOn(Button::Hint), 60);
    EXPECT_EQ(scoreText(), "0");
    EXPECT_EQ(shown(37, 228), pictureColour(60));

    const float cooldown = board().hintCooldown();
    click(40, 232);
    EXPECT_EQ(board().hintCooldown(), cooldown);
    EXPECT_EQ(board().timeBar(), timeBar);
}

TEST_F(SidePanelTest, AKeyAndAClickInOneFrameChargeOneHint) {
    resume({.layout = oneMove(), .score = 500, .timeBar = 30000});
    frames(2);
    ASSERT_TRUE(button(Button::Hint).isEnabled());
    // H (or the pad's X) first; the button still looks enabled until the
    // next frame refreshes it.
    CBoardKeys::hint(board());
    ASSERT_EQ(board().score(), 400);
    click(40, 232);
    EXPECT_EQ(board().score(), 400);
    EXPECT_EQ(board().timeBar(), 25000);
}

TEST_F(SidePanelTest, ButtonsShowTheHoverPictureWhileThePointerIsOnThem) {
    resume({.layout = oneMove()});
    frame();
    moveTo(20, 370);
    EXPECT_EQ(pictureOn(Button::Restart), 53);
    moveTo(20, 410);
    EXPECT_EQ(pictureOn(Button::Restart), 52);
    EXPECT_EQ(pictureOn(Button::Help), 57);
    moveTo(100, 100);  // the panel itself is no control
    EXPECT_EQ(pictureOn(Button::Help), 56);
    frame();
    EXPECT_EQ(shown(15, 403), pictureColour(56));
}

TEST_F(SidePanelTest, ButtonsOpenTheirDialogsAndDropTheirHover) {
    const struct {
        Button button;
        int x, y, slot, normal;
    } cases[] = {
        {Button::Restart, 20, 370, 12, 52},
        {Button::Help, 20, 410, 2, 56},
        {Button::MainMenu, 20, 450, 0, 54},
    };
    resume({.layout = oneMove()});
    frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // A slot without a dialog opens nothing.
        moveTo(c.x, c.y);
        click(c.x, c.y);
        EXPECT_EQ(context().dialogs->openDialogSlot(), -1);

        addDialog(c.slot);
        click(c.x, c.y);
        EXPECT_EQ(context().dialogs->openDialogSlot(), c.slot);
        EXPECT_EQ(pictureOn(c.button), c.normal);
        EXPECT_FALSE(button(c.button).isHovered());
        context().dialogs->openDialog(velmora::kNoDialog);
    }
}

TEST_F(SidePanelTest, PressesOnThePanelNeverReachTheBoard) {
    resume({.layout = oneMove()});
    frame();
    clickCell(7, 2);
    ASSERT_EQ(board().piece(7, 2).getState(), CPiece::Selected);
    // The board would take either press as a second click.
    click(100, 100);
    click(20, 450);
    EXPECT_EQ(board().piece(7, 2).getState(), CPiece::Selected);
    EXPECT_FALSE(board().swapRunning());
}

}  // namespace
}  // namespace play_test
