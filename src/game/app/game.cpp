/*
 * Builds the running game in start(), step by step, and links the parts through plain pointers in
 * context_, while the members of CGame keep the ownership. A step that fails returns false at once
 * and leaves the members made so far to their destructors. Handlers and dialogs that end with a
 * call instead of a delete leave that call in a CUndo member, so where it stands in the class
 * decides when it runs. run() then gives control to the application, which calls back into the
 * objects set here.
 */
#include "game/app/game.h"

#include <cstdio>

#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "framework/platform/platform.h"
#include "game/app/dialog_table.h"
#include "game/app/frame_callbacks.h"
#include "game/app/full_screen_key.h"
#include "game/app/input_router.h"
#include "game/app/settings_notice.h"
#include "game/app/window_icon.h"
#include "game/app/window_keeping.h"
#include "game/board/game_board.h"
#include "game/common/game_context.h"
#include "game/common/pictures.h"
#include "game/dialogs/dialog_switch.h"
#include "game/persistence/options_service.h"
#include "game/persistence/settings_store.h"
#include "game/screen/board_view.h"
#include "game/screen/game_screen.h"
#include "game/sound/game_sound.h"

#ifndef VELMORA_SUPPORT_EMAIL
// Must be a string literal, because the message in start() joins it to the text before it at
// compile time.
#define VELMORA_SUPPORT_EMAIL "support@velmora.example"
#endif

namespace velmora {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The message box, and the same on standard error for a start from a terminal.
void showError(const char* text) {
    std::fprintf(stderr, "velmora: %s\n", text);
    if (auto* platform = qf::platform::current()) platform->messageBox("Error", text);
}

}  // namespace

// The context points into this object, so it holds only while this CGame stays where it is;
// copying is deleted.
CGame::CGame(CSettingsStore& store) : windowPlace_(store) {
    context_.store = &store;
    context_.random = &random_;
    context_.dialogs = &dialogSwitch_;
    context_.newGame = &newGameFlow_;
}

// Defined here because the header only forward-declares most of the owned types, and deleting them
// needs the full ones.
CGame::~CGame() = default;

bool CGame::start(void* instance, ScreenChoice screen) {
    GameContext& g = context_;
    application_.reset(QF_Application::createApplication(instance));
    g.application = application_.get();
    g.applicationImpl = implOf<_QF_ApplicationI>(g.application);
    g.application->setTitle("Velmora v1.03");

    // A failed read leaves the defaults, so a first start runs full screen.
    options_ = std::make_unique<COptionsService>(*context_.store);
    options_->load();
    g.options = options_.get();
    const OptionsRecord& options = options_->options();
    // With a stored fullScreen of 1 and ScreenChoice::Windowed this is false: the stored value
    // counts only for ScreenChoice::Stored, and nothing here writes it back.
    const bool fullScreen = screen == ScreenChoice::Stored ? options.fullScreen != 0
                                                           : screen == ScreenChoice::FullScreen;

    QF_Window* window = nullptr;
    displayDevice_.reset(
        QF_DisplayDevice::createDisplayDevice(g.application, kWidth, kHeight, &window));
    // Owned before the device is checked, so a window handed back without a device is still
    // deleted.
    window_.reset(window);
    g.displayDevice = displayDevice_.get();
    g.window = window;
    if (g.displayDevice && fullScreen) g.displayDevice->setFullScreen(true);
    if (!g.displayDevice) {
        showError(
            "Failed create to display device.\nSend e-mail to our support "
            "service:" VELMORA_SUPPORT_EMAIL);
        return false;
    }
    g.application->setDisplayDevice(g.displayDevice);

    g.windowHandle = g.window ? g.window->getHwnd() : 0;
    // Reads the handle when it runs, not now, since CFullScreenKey stores a new one after each
    // switch. It runs before window_ is deleted.
    windowPlaceKept_.taken([this] { windowPlace_.keep(context_.windowHandle); });
    if (!g.windowHandle) {
        showError("Failed to create window.\nSend e-mail to support service.");
        return false;
    }
    // The windowed and the full-screen window are one window here.
    setGameIcon(g.windowHandle);
    windowPlace_.restore(g.windowHandle);
    g.window->show();
    // Without a sound device the game runs silent.
    sound_ = std::make_unique<CGameSound>(g.windowHandle, *options_, &random_);
    g.sound = sound_.get();
    g.followDialogs = [this](std::int32_t newSlot, std::int32_t previousSlot) {
        sound_->followMusic(newSlot, previousSlot);
    };

    pictures_ = std::make_unique<CGamePictures>(*context_.store);
    // The result is tested only after the pointers below are passed on; after a failure they may
    // be null, and start() returns before drawing with them.
    const bool loaded = pictures_->load(g.displayDevice);
    g.bitmapTable = pictures_->bitmapTable();
    g.animation = pictures_->eatingAnimation();
    g.boardFont = pictures_->boardFont();
    g.smallFont = pictures_->smallFont();
    g.largeFont = pictures_->largeFont();
    g.showStoredLanguage = [this] { return pictures_->showStoredLanguage(); };
    g.applicationImpl->setSizeHandler([this] { pictures_->followWindowScale(); });
    // Declared after pictures_, so the handler is gone before the pictures it calls.
    scaleFollowed_.taken([this] { context_.applicationImpl->setSizeHandler(nullptr); });
    if (!loaded) {
        // Every later step draws from the archive: without it there is no game.
        showError(
            "The game's pictures (res/images.dat) are missing or damaged.\n"
            "Please reinstall Velmora.");
        return false;
    }

    // Before the board: its save worker may fail a write as long as it runs.
    settingsNotice_ = std::make_unique<CSettingsNotice>(*context_.store, dialogSwitch_);
    screen_ = std::make_unique<CGameScreen>(g, g.bitmapTable, g.boardFont);
    screen_->boardView().setEatingAnimation(g.animation);
    createDialogs(g);
    dialogsMade_.taken([this] { deleteDialogs(context_); });
    // The music brings the menu track back over a running game.
    sound_->setGameRunningQuery([this] { return screen_->board().isGameRunning(); });
    // The sound outlives the screen, so the query that reaches into screen_ has to be taken back
    // first.
    runningQueryAsked_.taken([this] { sound_->setGameRunningQuery(nullptr); });
    g.window->setScreen(screen_.get());

    router_ = std::make_unique<CInputRouter>(g);
    updateFrame_ = std::make_unique<CUpdateGameFrame>(g, *router_, *settingsNotice_);
    drawDialog_ = std::make_unique<CDrawOpenDialog>(g);
    saveOnClose_ = std::make_unique<CSaveOnClose>(g);
    g.application->setUpdateCallback(updateFrame_.get());
    g.application->setPostRenderCallback(drawDialog_.get());
    g.application->setCloseCallback(saveOnClose_.get());
    g.applicationImpl->setStillTimeQuery([this] { return gameStillTime(context_, *router_); });
    router_->install();
    fullScreenKey_ = std::make_unique<CFullScreenKey>(g);
    g.applicationImpl->setFullScreenKeyCallback(fullScreenKey_.get());

    dialogSwitch_.openDialog(kMainMenuSlot);
    return true;
}

// Needs a start() that returned true: application_ is null before that.
void CGame::run() { application_->run(); }

}  // namespace velmora
