#include "game/app/game_main.h"

#include <cstdio>

#include "game/app/frame_callbacks.h"
#include "game/sound/game_sound.h"
#include "game/app/dialog_table.h"
#include "game/app/full_screen_key.h"
#include "game/app/game_pictures.h"
#include "game/common/globals.h"
#include "game/app/input_router.h"
#include "game/app/settings_notice.h"
#include "game/app/window_icon.h"
#include "game/app/window_keeping.h"
#include "game/common/motion.h"
#include "game/persistence/motion_choice.h"
#include "game/persistence/options.h"
#include "game/dialogs/dialog_switch.h"
#include "game/screen/board_view.h"
#include "game/board/game_board.h"
#include "game/screen/game_screen.h"
#include "framework/platform/platform.h"
#include "game/common/game_values.h"

#ifndef VELMORA_SUPPORT_EMAIL
#define VELMORA_SUPPORT_EMAIL "support@velmora.example"
#endif

namespace velmora {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

bool gameIsRunning() {
    CGameScreen* screen = globals().gameScreen;
    return screen && screen->board().isGameRunning();
}

// The message box, and the same on standard error for a start from a terminal.
void showError(const char* text) {
    std::fprintf(stderr, "velmora: %s\n", text);
    if (auto* platform = qf::platform::current()) platform->messageBox("Error", text);
}

}  // namespace

namespace {

// What start-up made, released in one fixed order whatever step it reached;
// each only when it exists.
struct Made {
    CUpdateGameFrame* updateFrame = nullptr;
    CDrawOpenDialog* drawDialog = nullptr;
    CSaveOnClose* saveOnClose = nullptr;
    CFullScreenKey* fullScreenKey = nullptr;
};

int shutDown(Globals& g, Made& made) {
    keepWindowPlace(g.windowHandle);
    // No next track starts, and nothing waits on a dialog or the game.
    stopGameSound();
    setGameRunningQuery(nullptr);
    deleteDialogs();
    releaseGamePictures(g);
    // The board's save worker ends with it; nothing writes after this.
    delete g.gameScreen;
    stopWatchingSettingsWrites();
    releaseGameAnimation(g);
    delete made.updateFrame;
    delete made.drawDialog;
    delete made.saveOnClose;
    delete made.fullScreenKey;
    delete g.application;
    delete g.window;
    delete g.displayDevice;
    g = Globals{};
    return 0;
}

// Start-up stopped after saying why: the exit status says it failed.
int failed(Globals& g, Made& made) {
    shutDown(g, made);
    return 1;
}

}  // namespace

int gameMain(void* instance, ScreenChoice screen) {
    Globals& g = globals();
    g = Globals{};
    Made made;

    g.application = QF_Application::createApplication(instance);
    g.applicationImpl = implOf<_QF_ApplicationI>(g.application);
    g.application->setTitle("Velmora v1.03");

    // A failed read leaves the defaults, so a first start runs full screen.
    OptionsRecord options;
    readOptions(options);
    setReducedMotion(readReducedMotion());
    const bool fullScreen = screen == ScreenChoice::Stored ? options.fullScreen != 0
                                                           : screen == ScreenChoice::FullScreen;

    g.displayDevice =
        QF_DisplayDevice::createDisplayDevice(g.application, kWidth, kHeight, &g.window);
    if (g.displayDevice && fullScreen) g.displayDevice->setFullScreen(true);
    if (!g.displayDevice) {
        showError(
            "Failed create to display device.\nSend e-mail to our support "
            "service:" VELMORA_SUPPORT_EMAIL);
        return failed(g, made);
    }
    g.application->setDisplayDevice(g.displayDevice);

    g.windowHandle = g.window ? g.window->getHwnd() : 0;
    if (!g.windowHandle) {
        showError("Failed to create window.\nSend e-mail to support service.");
        return failed(g, made);
    }
    // The windowed and the full-screen window are one window here.
    setGameIcon(g.windowHandle);
    restoreWindowPlace(g.windowHandle);
    g.window->show();
    // Without a sound device the game runs silent.
    startGameSound(g.windowHandle, options);

    if (!loadGamePictures(g)) {
        // Every later step draws from the archive: without it there is no game.
        showError(
            "The game's pictures (res/images.dat) are missing or damaged.\n"
            "Please reinstall Velmora.");
        return failed(g, made);
    }

    g.gameScreen = new CGameScreen(g.window->getImplementation(), g.bitmapTable, g.boardFont);
    g.gameScreen->boardView().setEatingAnimation(g.animation);
    createDialogs();
    // The music brings the menu track back over a running game.
    setGameRunningQuery(&gameIsRunning);
    watchSettingsWrites();
    g.window->setScreen(g.gameScreen);

    made.updateFrame = new CUpdateGameFrame;
    made.drawDialog = new CDrawOpenDialog;
    made.saveOnClose = new CSaveOnClose;
    g.application->setUpdateCallback(made.updateFrame);
    g.application->setPostRenderCallback(made.drawDialog);
    g.application->setCloseCallback(made.saveOnClose);
    g.applicationImpl->setStillTimeQuery(&gameStillTime);
    installInputRouter();
    made.fullScreenKey = new CFullScreenKey;
    g.applicationImpl->setFullScreenKeyCallback(made.fullScreenKey);

    openDialog(kMainMenuSlot);
    g.application->run();
    return shutDown(g, made);
}

}  // namespace velmora
