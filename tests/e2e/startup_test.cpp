// The whole program on the headless platform: start-up, the stored window
// mode, and the message when no display can be had.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_store.h"
#include "framework/images/dib_section.h"
#include "framework/images/image.h"
#include "framework/images/image_table.h"
#include "game/app/game_main.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/persistence/options.h"
#include "game/persistence/player_name.h"
#include "game/persistence/settings_store.h"
#include "e2e/game_run_fixture.h"
#include "support/dealt_board.h"

using qf::platform::Message;
using qf::platform::MessageKind;

namespace {

using StartupTest = GameRunTest;

TEST_F(StartupTest, AFirstStartRunsFullScreenAndClosingEndsWithZero) {
    EXPECT_EQ(runUntilClosedAt(3), 0);
    const auto* window = platform.window(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Velmora v1.03");
    EXPECT_TRUE(window->shown);
    EXPECT_TRUE(window->fullScreen);
    EXPECT_EQ(window->iconWidth, 64);  // the game's own icon
    EXPECT_EQ(platform.presentCount(), 3);
    EXPECT_TRUE(platform.messageBoxes().empty());
}

TEST_F(StartupTest, AStoredWindowedModeIsKept) {
    velmora::OptionsRecord options;
    options.fullScreen = 0;
    ASSERT_TRUE(velmora::writeOptions(options, testStore()));
    EXPECT_EQ(runUntilClosedAt(2), 0);
    ASSERT_NE(platform.window(1), nullptr);
    EXPECT_FALSE(platform.window(1)->fullScreen);
}

TEST_F(StartupTest, TheFramesShowThePlayScreen) {
    runUntilClosedAt(2);
    ASSERT_FALSE(platform.frames().empty());
    const auto& frame = platform.frames().back();
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 480);
    // The main menu opens at start-up over the darkened play screen: the
    // left panel tiles picture 8; the board over the rest.
    std::FILE* archive = std::fopen("res/images.dat", "rb");
    ASSERT_NE(archive, nullptr);
    QF_ImageDir pictures(archive);
    std::fclose(archive);
    auto* tile = dynamic_cast<QF_StaticImageI*>(pictures.imageAt(8));
    ASSERT_TRUE(tile && tile->dib());
    ASSERT_GE(tile->bitsPerPixel(), 24);
    const int w = tile->width(), h = tile->height();
    const int bytes = tile->bitsPerPixel() / 8;
    const std::uint8_t* p = tile->dib()->row(240 % h) + (5 % w) * bytes;
    const std::uint32_t panel = frame.rgb(5, 240);
    EXPECT_NE(panel, 0u) << "darkened, not blacked out";
    EXPECT_NE(panel, (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0]);
    EXPECT_LE(panel >> 16, p[2]);
    EXPECT_LE((panel >> 8) & 0xFF, p[1]);
    EXPECT_LE(panel & 0xFF, p[0]);
    // Nothing lies on the panel's left edge: there it repeats every tile.
    for (int y = 0; y + h < 480; ++y) ASSERT_EQ(frame.rgb(5, y), frame.rgb(5, y + h)) << y;
    EXPECT_NE(frame.rgb(320, 240), panel);
}

TEST_F(StartupTest, WithoutADisplayTheErrorIsShownAndTheProgramEnds) {
    platform.setWindowsFail(true);
    // A failure that ends the program is no success to the shell.
    EXPECT_EQ(runGame(), 1);
    ASSERT_EQ(platform.messageBoxes().size(), 1u);
    EXPECT_EQ(platform.messageBoxes()[0].rfind("Error: Failed create to display device.\n"
                                               "Send e-mail to our support service:",
                                               0),
              0u);
    EXPECT_EQ(platform.presentCount(), 0);
}

TEST_F(StartupTest, WithoutThePicturesTheErrorIsShownAndTheProgramEnds) {
    // Run from a folder without res/: the archive cannot be found.
    const auto previous = std::filesystem::current_path();
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    const int status = runGame();
    std::filesystem::current_path(previous);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(platform.messageBoxes().size(), 1u);
    EXPECT_NE(platform.messageBoxes()[0].find("res/images.dat"), std::string::npos);
    EXPECT_EQ(platform.presentCount(), 0);
}

}  // namespace

namespace {

using PlayTest = GameRunTest;

int brightness(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
}

// The board's top-left cell as presented at frame 3 (menu open, the game
// dimmed behind it) and at the last frame.
class PlayFrames {
public:
    explicit PlayFrames(qf::platform::HeadlessPlatform& platform) {
        platform.setPresentHook([this, &platform](const qf::platform::PresentedFrame& f) {
            if (platform.presentCount() == 3) withMenu = f.rgb(210, 30);
            last = f.rgb(210, 30);
        });
    }
    // Behind the menu every channel keeps 5/8; a shown board is brighter.
    bool boardUndimmedAtTheEnd() const { return brightness(last) * 10 > brightness(withMenu) * 13; }

    std::uint32_t withMenu = 0;
    std::uint32_t last = 0;
};

TEST_F(PlayTest, TheMenuOpensAtStartAndItsNewGameStartsPlay) {
    // A player who has given a name and needs no help.
    ASSERT_TRUE(velmora::writePlayerName("Ann", testStore()));
    velmora::OptionsRecord options;
    options.showHelp = 0;
    ASSERT_TRUE(velmora::writeOptions(options, testStore()));
    PlayFrames frames(platform);
    clickAt(5, 320, 200);  // the menu's "New Game"
    clickAt(7, 235, 341);  // the mode choice's "Play"
    EXPECT_EQ(runUntilClosedAt(90), 0);
    EXPECT_TRUE(frames.boardUndimmedAtTheEnd())
        << std::hex << frames.withMenu << " " << frames.last;
}

TEST_F(PlayTest, WithoutAClickTheMenuStaysOpen) {
    PlayFrames frames(platform);
    EXPECT_EQ(runUntilClosedAt(90), 0);
    EXPECT_EQ(frames.last, frames.withMenu);
}

TEST_F(PlayTest, AStoredGameIsContinuedFromTheMenu) {
    // A board with no line and one move, which stands as it was stored.
    Layout rows = noMoves();
    rows[2][0] = rows[2][1] = rows[3][2] = 'h';
    const SavedGame game = savedGameOf({.layout = rows, .mode = 1, .score = 450, .timeBar = 20000});
    ASSERT_TRUE(writeSavedGame(game, testStore()));
    // In the last frame: the stored game in play, no dialog over it.
    bool inPlay = false, dialogOpen = true;
    int score = -1, topLeft = -1;
    platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
        const CGameBoard* board = context().board;
        if (!board) return;
        inPlay = board->inPlay();
        dialogOpen = context().dialogs->isDialogOpen();
        score = board->score();
        topLeft = board->piece(0, 0).picture;
    });
    clickAt(5, 320, 160);  // the menu's first button: "Continue"
    EXPECT_EQ(runUntilClosedAt(60), 0);
    EXPECT_TRUE(inPlay);
    EXPECT_FALSE(dialogOpen);
    EXPECT_EQ(score, 450);
    EXPECT_EQ(topLeft, game.cells[0].picture);
}

}  // namespace

namespace {

TEST_F(StartupTest, AFifoInTheIconsPlaceLeavesTheWindowWithoutIt) {
    const auto res = folder_ / "res";
    std::filesystem::create_directories(res);
    std::filesystem::copy_file("res/images.dat", res / "images.dat");
    ASSERT_EQ(::mkfifo((res / "icon.bmp").c_str(), 0600), 0);
    platform.setExecutableDir(folder_.string() + "/");
    EXPECT_EQ(runUntilClosedAt(3), 0);
    ASSERT_NE(platform.window(1), nullptr);
    EXPECT_EQ(platform.window(1)->iconWidth, 0);
    EXPECT_EQ(platform.presentCount(), 3);
}

}  // namespace
