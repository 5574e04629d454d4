// The owner of the running game: everything start-up makes, in the order
// it makes it, and taken down in the reverse order whatever step start-up
// reached. The members stand in creation order, so their destruction is
// the shutdown.
#pragma once

#include <functional>
#include <memory>

#include "game/app/game_main.h"
#include "game/app/game_pictures.h"
#include "game/app/window_keeping.h"
#include "game/board/random.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"

class CDrawOpenDialog;
class CFullScreenKey;
class CGameScreen;
class CSaveOnClose;
class CUpdateGameFrame;
class QF_Application;
class QF_DisplayDevice;
class QF_Window;

namespace velmora {

class CGameSound;
class CSettingsStore;
class CInputRouter;
class COptionsService;
class CSettingsNotice;

// A step start-up took that is undone with a call rather than a delete.
class CUndo {
public:
    CUndo() = default;
    CUndo(const CUndo&) = delete;
    CUndo& operator=(const CUndo&) = delete;
    ~CUndo() {
        if (undo_) undo_();
    }
    // The step was taken: `undo` takes it back when this goes.
    void taken(std::function<void()> undo) { undo_ = std::move(undo); }

private:
    std::function<void()> undo_;
};

class CGame {
public:
    // Keeps its settings in `store`, which must outlive it.
    explicit CGame(CSettingsStore& store);
    ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // Makes the window, the sound, the pictures, the play screen and the
    // dialogs. False after telling the player why.
    bool start(void* instance, ScreenChoice screen);
    // The frame loop, until the window closes or the player exits.
    void run();

    // What the parts of this game reach of one another.
    GameContext& context() { return context_; }
    CGameScreen* screen() const { return screen_.get(); }

private:
    GameContext context_;
    // Empty again once dialogsMade_ is undone, so its own end does nothing.
    CRandom random_;
    CDialogSwitch dialogSwitch_;
    NewGameFlow newGameFlow_;
    std::unique_ptr<QF_Application> application_;
    std::unique_ptr<COptionsService> options_;
    std::unique_ptr<QF_DisplayDevice> displayDevice_;
    std::unique_ptr<QF_Window> window_;
    CWindowKeeping windowPlace_;
    CUndo windowPlaceKept_;
    std::unique_ptr<CGameSound> sound_;
    std::unique_ptr<CGamePictures> pictures_;
    CUndo scaleFollowed_;
    std::unique_ptr<CSettingsNotice> settingsNotice_;
    std::unique_ptr<CGameScreen> screen_;
    CUndo dialogsMade_;
    CUndo runningQueryAsked_;
    std::unique_ptr<CInputRouter> router_;
    std::unique_ptr<CUpdateGameFrame> updateFrame_;
    std::unique_ptr<CDrawOpenDialog> drawDialog_;
    std::unique_ptr<CSaveOnClose> saveOnClose_;
    std::unique_ptr<CFullScreenKey> fullScreenKey_;
};

}  // namespace velmora
